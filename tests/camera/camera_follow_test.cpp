/*
 * Checks how a camera rig trails a target, and how a trigger wall alters that rig. Each test
 * builds a FollowWorld, changes the target, the rig or the scene, steps the world, then reads the
 * rig's transform or fields. The expected numbers rest on the rig's defaults, 10 behind and 4
 * above, and on 60 frames to the second.
 */
#include <gtest/gtest.h>

#include "camera/camera_follow.h"
#include "camera/wall_change_camera_value.h"
#include "framework/name_code.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// The target starts at the origin with yaw 0, so "behind" is along negative z until a test turns
// it.
struct FollowWorld {
    FollowWorld() {
        target = &world.Create("Target").transform();
        rigObject = &world.Create("Rig");
        rig = &rigObject->AddComponent<CameraFollow>();
        rig->target = target;
    }
    TestWorld world;
    engine::Transform* target;
    GameObject* rigObject;
    CameraFollow* rig;
};

}  // namespace

TEST(CameraFollow, WithoutATargetItDoesNothing) {
    FollowWorld w;
    w.rig->target.Reset();
    // A pose unlike the default one, so that any write by the rig would show.
    w.rigObject->transform().SetPositionAndRotation({1.0f, 2.0f, 3.0f}, engine::Quaternion::Euler(10, 20, 0));
    w.world.Step(5);
    EXPECT_EQ(w.rigObject->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(w.rigObject->transform().eulerAngles().y, 20.0f, 1e-3f);
}

TEST(CameraFollow, StandsItsDistanceBehindAndSettlesAtItsHeightLookingAtTheTarget) {
    FollowWorld w;
    w.target->SetPosition({2.0f, 1.0f, 5.0f});
    w.world.StepSeconds(3.0);
    const Vector3 p = w.rigObject->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    EXPECT_NEAR(p.z, 5.0f - 10.0f, 1e-3f);
    // A fifteenth of the gap closes each frame: after 180 frames the first 5 m have shrunk to
    // about 0.00002, well inside the tolerance.
    EXPECT_NEAR(p.y, 1.0f + 4.0f, 1e-3f);
    const Vector3 toTarget = (w.target->position() - p).Normalized();
    EXPECT_GT(Vector3::Dot(w.rigObject->transform().forward(), toTarget), 0.9999f) << "it faces what it follows";
}

TEST(CameraFollow, HeightApproachesByItsDampingPerSecond) {
    FollowWorld w;
    w.world.Step();  // settled at height 0 + 4 from 0: the first frame covers 4/60 of the way
    const float first = w.rigObject->transform().position().y;
    EXPECT_NEAR(first, 4.0f * (4.0f / 60.0f), 1e-4f);
}

TEST(CameraFollow, TurnsBehindATurningTargetByAtMostItsRotationDampingPerSecond) {
    FollowWorld w;
    w.world.Step();
    w.target->SetEulerAngles({0.0f, 90.0f, 0.0f});
    w.world.StepSeconds(0.5);
    // After half a second, 50 of the 90 degrees: it stands behind the target along yaw 50.
    const Vector3 back = w.target->position() - w.rigObject->transform().position();
    // Yaw is measured from +z toward +x, hence x before z; the height difference plays no part.
    const float yaw = std::atan2(back.x, back.z) * 180.0f / 3.14159265f;
    EXPECT_NEAR(yaw, 50.0f, 1.0f);
    w.world.StepSeconds(1.0);
    const Vector3 behind = w.target->position() - w.rigObject->transform().position();
    // The 40 degrees left need 0.4 s at 100 degrees a second, so the extra second is ample.
    EXPECT_NEAR(std::atan2(behind.x, behind.z) * 180.0f / 3.14159265f, 90.0f, 1e-2f);
}

TEST(CameraFollow, LooksAtItsLookAtTargetWhenItHasOne) {
    FollowWorld w;
    engine::Transform& other = w.world.Create("Other").transform();
    other.SetPosition({5.0f, 0.0f, 0.0f});
    w.rig->lootAt = &other;
    w.world.StepSeconds(2.0);
    const Vector3 p = w.rigObject->transform().position();
    // From about (0, 4, -10), facing the followed target instead would give a dot product of only
    // about 0.91.
    EXPECT_GT(Vector3::Dot(w.rigObject->transform().forward(), (other.position() - p).Normalized()), 0.9999f);
}

TEST(Wall_ChangeCameraValue, ThePlayerWalkingInGivesTheRigItsValuesAndAnythingElseChangesNothing) {
    FollowWorld w;
    GameObject& wall = w.world.Create("CameraWall");
    wall.AddComponent<engine::BoxCollider>(Vector3{4.0f, 4.0f, 1.0f}).SetTrigger(true);
    auto& change = wall.AddComponent<Wall_ChangeCameraValue>();
    change.distance = 6.0f;
    change.height = 9.0f;

    GameObject& crate = w.world.Create("Crate");
    // Two frames outside the wall's box first, so that the jump to the origin is an entry into the
    // trigger.
    crate.transform().SetPosition({0.0f, 0.0f, -5.0f});
    crate.AddComponent<engine::CharacterMover>();
    w.world.Step(2);
    crate.transform().SetPosition({0.0f, 0.0f, 0.0f});
    w.world.Step(3);
    EXPECT_FLOAT_EQ(w.rig->distance, 10.0f);
    EXPECT_FLOAT_EQ(w.rig->height, 4.0f);

    GameObject& player = w.world.Create("Ninja");
    // The crate had the same mover and made the same move; the tag is what the wall is expected to
    // go by.
    player.SetTag(std::string(NameCode::Player));
    player.transform().SetPosition({0.0f, 0.0f, -5.0f});
    player.AddComponent<engine::CharacterMover>();
    w.world.Step(2);
    player.transform().SetPosition({0.0f, 0.0f, 0.0f});
    w.world.Step(3);
    EXPECT_FLOAT_EQ(w.rig->distance, 6.0f);
    EXPECT_FLOAT_EQ(w.rig->height, 9.0f);
}
