/*
 * Checks how navigation geometry is gathered from physics colliders and whether agents can walk on
 * the mesh built from it. Each test starts from the same small level, adds what it needs, and then
 * either collects the raw boxes and cylinders or scans and queries the finished mesh. Colliders on
 * the ground layer become walkable ground and other static solid ones become obstacles, while
 * triggers, dynamic bodies and the colliders of characters must be left out.
 */
#include <gtest/gtest.h>

#include "platform/nav/collider_nav_geometry.h"
#include "platform/nav/path_agent.h"
#include "platform/nav/path_finder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

using engine::Vector3;

namespace {

constexpr int kGroundLayer = 3;

// A level made of colliders: a ground box on the ground layer, a wall, a trigger and a loose (dynamic) crate.
struct ColliderLevel {
    ColliderLevel() {
        level = &world.Create("Level");
        engine::GameObject& ground = world.Create("Ground", *level);
        ground.SetLayer(kGroundLayer);
        // The box is 1 high and centred at -0.5, which puts its top, the walking surface, at y =
        // 0.
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
        wall = &world.Create("Wall", *level);
        wall->transform().SetPosition({0, 1, 0});
        wall->AddComponent<engine::BoxCollider>().SetSize({10, 2, 0.4f});
        engine::GameObject& trigger = world.Create("Trigger", *level);
        trigger.transform().SetPosition({6, 1, 0});
        auto& t = trigger.AddComponent<engine::SphereCollider>();
        t.SetTrigger(true);
        engine::GameObject& crate = world.Create("Crate", *level);
        crate.transform().SetPosition({-6, 0.5f, 0});
        crate.AddComponent<engine::BoxCollider>();
        // The rigid body is what sets the crate apart from the wall: it can move, so it must not
        // be baked into the mesh as an obstacle.
        crate.AddComponent<engine::RigidBody>();
        finder = &world.context().Service<engine::PathFinder>();
        // The argument is a bit mask of ground layers, not a layer index: layer 3 becomes 1 << 3 =
        // 8.
        finder->UseGeometrySource<engine::ColliderNavGeometry>(1u << kGroundLayer);
    }
    // Collects into a fresh container on each call, so a test can change the level and compare
    // before and after.
    engine::NavGeometry Collected() {
        engine::NavGeometry g;
        finder->geometrySource()->Collect(world.context(), g);
        return g;
    }

    testing_support::TestWorld world;
    engine::PathFinder* finder;
    engine::GameObject* level;
    engine::GameObject* wall;
};

}  // namespace

TEST(ColliderNavGeometry, TakesStaticSolidCollidersOfActiveLevelsOnly) {
    ColliderLevel l;
    engine::NavGeometry g = l.Collected();
    ASSERT_EQ(g.groundBoxes.size(), 1u);
    // Colliders take full sizes but the geometry stores half extents, so 20 x 1 x 20 becomes 10 x
    // 0.5 x 10.
    EXPECT_EQ(g.groundBoxes[0].halfExtents, Vector3(10, 0.5f, 10));
    ASSERT_EQ(g.obstacleBoxes.size(), 1u) << "the trigger and the loose crate are no obstacles";
    EXPECT_EQ(g.obstacleBoxes[0].center, Vector3(0, 1, 0));
    EXPECT_TRUE(g.obstacleCylinders.empty());

    // Only the parent is switched off; ground and wall must drop out because they hang below it.
    l.level->SetActive(false);
    EXPECT_TRUE(l.Collected().empty()) << "a deactivated level drops out";
}

// A freshly made level's enemies carry ragdolls that are still alive (kinematic bodies) until their own start
// step hides them, and the scan may come first; the player has colliders below its character mover.
TEST(ColliderNavGeometry, CollidersThatGoWithACharacterLeaveNoHoleWhereItStood) {
    ColliderLevel l;
    engine::GameObject& enemy = l.world.Create("Enemy", *l.level);
    enemy.transform().SetPosition({4, 0, -5});
    enemy.AddComponent<engine::PathAgent>();
    engine::GameObject& halves = l.world.Create("Halves", enemy);
    engine::GameObject& bone = l.world.Create("Bone", halves);
    bone.transform().SetLocalPosition({0, 0.5f, 0});
    bone.AddComponent<engine::BoxCollider>();
    bone.AddComponent<engine::RigidBody>();
    halves.AddComponent<engine::RagdollController>();
    // A ragdoll replacement standing beside the enemy rather than below it.
    engine::GameObject& replacement = l.world.Create("Replacement", *l.level);
    replacement.transform().SetPosition({-4, 0, -5});
    engine::GameObject& limb = l.world.Create("Limb", replacement);
    limb.transform().SetLocalPosition({0, 0.5f, 0});
    limb.AddComponent<engine::BoxCollider>();
    limb.AddComponent<engine::RigidBody>();
    replacement.AddComponent<engine::RagdollController>();
    engine::GameObject& player = l.world.Create("Player");
    player.transform().SetPosition({0, 1, 5});
    player.AddComponent<engine::CharacterMover>();
    // This collider has no rigid body, so by itself it looks just like static level geometry. Only
    // the character mover on its parent tells that it belongs to a character.
    l.world.Create("HitBox", player).AddComponent<engine::BoxCollider>();
    // Guards the premise of the test: a dynamic limb would be skipped for the same reason as the
    // crate, and the ragdoll rule would go untested.
    ASSERT_TRUE(limb.GetComponent<engine::RigidBody>()->isKinematic());

    const engine::NavGeometry g = l.Collected();
    ASSERT_EQ(g.obstacleBoxes.size(), 1u) << "only the wall";
    EXPECT_EQ(g.obstacleBoxes[0].center, Vector3(0, 1, 0));
    EXPECT_TRUE(g.obstacleCylinders.empty());

    ASSERT_TRUE(l.finder->Scan());
    // The second check works on the scanned mesh. Each point is the ground beneath one of the
    // three characters, and the short reach of 0.05 keeps a sample from succeeding on mesh at the
    // far side of a hole.
    for (const Vector3 stood : {Vector3(4, 0, -5), Vector3(-4, 0, -5), Vector3(0, 0, 5)}) {
        Vector3 found;
        EXPECT_TRUE(l.finder->SamplePosition(stood, 0.05f, found)) << "a hole at " << stood.ToString();
    }
}

TEST(ColliderNavGeometry, AgentsGoRoundTheWallsOfTheColliderLevel) {
    ColliderLevel l;
    ASSERT_TRUE(l.finder->Scan());
    engine::GameObject& enemy = l.world.Create("Enemy");
    enemy.transform().SetPosition({0, 0, -5});
    auto& agent = enemy.AddComponent<engine::PathAgent>();
    agent.SetDestination({0, 0, 5});
    bool crossed = false;
    const bool reached = l.world.StepUntil(
        [&] {
            const Vector3 p = enemy.transform().position();
            // Latches if the agent is ever inside the wall's strip, which spans x from -5 to 5 and
            // z from -0.2 to 0.2. The slightly smaller 4.9 keeps rounding the wall's end from
            // counting as a crossing.
            crossed = crossed || (std::abs(p.x) < 4.9f && std::abs(p.z) < 0.2f);
            return Vector3::Distance({p.x, 0, p.z}, {0, 0, 5}) < 0.3f;
        },
        15.0);
    EXPECT_TRUE(reached);
    EXPECT_FALSE(crossed) << "never through the wall";
}
