#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "autoplay/bot_finger.h"
#include "autoplay/stick_direction.h"
#include "platform/core/screen.h"
#include "platform/joystick/joystick.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A main camera at some yaw, a body and the joystick that turns it: what the bot's finger does to it.
struct StickWorld {
    explicit StickWorld(float cameraYaw) {
        world.context().Service<engine::Screen>().Set(540, 960);
        engine::GameObject& cam = world.Create("Main Camera");
        cam.SetTag(std::string(engine::Camera::kMainCameraTag));
        cam.transform().SetRotation(engine::Quaternion::Euler(43, cameraYaw, 0));
        camera = &cam.AddComponent<engine::Camera>();
        body = &world.Create("Body");
        stick = &world.Create("Joystick").AddComponent<engine::Joystick>();
        stick->character = &body->transform();
        world.Step();
    }
    engine::Input& input() { return world.context().Service<engine::Input>(); }

    testing_support::TestWorld world;
    engine::Camera* camera;
    engine::GameObject* body;
    engine::Joystick* stick;
};

}  // namespace

// The finger's offset, worked out from the camera, turns the body to face the wanted way under any camera yaw.
TEST(StickOffset, TurnsTheBodyTheWayWanted) {
    struct Case {
        float cameraYaw;
        Vector3 wanted;
    };
    for (const Case& c : {Case{0, {0, 0, 1}}, Case{0, {1, 0, -1}}, Case{90, {0, 0, 1}}, Case{-35, {-1, 0, 0.2f}},
                          Case{180, {0.3f, 0, -1}}}) {
        StickWorld w(c.cameraYaw);
        BotFinger finger;
        const Vector2 centre{270, 240};
        finger.Down(w.input(), centre);
        w.world.Step();
        finger.MoveTo(w.input(), centre + StickOffset(c.wanted, w.camera->transform().forward(), 60.0f));
        w.world.Step();
        const Vector3 facing = w.body->transform().forward();
        const Vector3 want = c.wanted.Normalized();
        EXPECT_NEAR(facing.x, want.x, 1e-3f) << "camera yaw " << c.cameraYaw;
        EXPECT_NEAR(facing.z, want.z, 1e-3f) << "camera yaw " << c.cameraYaw;
    }
}

TEST(StickOffset, NoDirectionIsNoPush) {
    const Vector2 offset = StickOffset(Vector3::zero, Vector3::forward, 60.0f);
    EXPECT_EQ(offset.x, 0.0f);
    EXPECT_EQ(offset.y, 0.0f);
}

// A dart let go from the hand, to the right of the body, along the facing goes through the target.
TEST(ThrowFacing, TheHandsLineMeetsTheTarget) {
    struct Case {
        Vector3 from;
        Vector3 target;
        float hand;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 10}, 0.22f}, Case{{1, 0, -3}, {-4, 0, 2}, 0.22f},
                          Case{{0, 0, 0}, {0.5f, 0, -1}, 0.22f}, Case{{2, 0, 2}, {2, 0, -15}, -0.3f}}) {
        const Vector3 facing = ThrowFacing(c.from, c.target, c.hand);
        EXPECT_NEAR(facing.Magnitude(), 1.0f, 1e-5f);
        const Vector3 right = Vector3::Cross(Vector3::up, facing);
        const Vector3 hand = c.from + right * c.hand;
        const Vector3 to = c.target - hand;
        // Across the line: nothing; along it: ahead.
        EXPECT_NEAR(Vector3::Dot(to, right), 0.0f, 1e-3f);
        EXPECT_GT(Vector3::Dot(to, facing), 0.0f);
    }
}

// Nearer than the hand is wide, no facing puts the hand's line through the target: it faces straight at it.
TEST(ThrowFacing, ATargetWithinTheHandsReachIsFacedStraight) {
    const Vector3 facing = ThrowFacing({0, 0, 0}, {0.1f, 0, 0}, 0.22f);
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
}
