#include <gtest/gtest.h>

#include <string>

#include "autoplay/line_of_fire.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "support/test_world.h"

using engine::Vector3;

namespace {

// A level of boxes: each a collider whose bottom stands on the ground at its position.
struct BoxLevel {
    engine::GameObject& Box(const std::string& name, Vector3 at, Vector3 size, float yaw = 0) {
        engine::GameObject& box = world.Create(name, level);
        box.transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
        box.AddComponent<engine::BoxCollider>(size, Vector3{0, size.y * 0.5f, 0});
        return box;
    }
    LineOfFire Gathered() {
        LineOfFire fire;
        fire.Gather(level);
        return fire;
    }

    testing_support::TestWorld world;
    engine::GameObject& level = world.Create("Level");
};

}  // namespace

// What stops a dart at hand height, and what it flies over or past.
TEST(LineOfFire, TallBoxesBlockAndLowOnesLetTheDartPass) {
    struct Case {
        const char* what;
        Vector3 size;
        float handHeight;
        bool blocked;
    };
    for (const Case& c :
         {Case{"a wall", {6, 1.5f, 0.5f}, 1.1f, true}, Case{"a low fence", {6, 0.9f, 0.25f}, 1.1f, false},
          Case{"a fence just reaching the dart", {6, 1.0f, 0.25f}, 1.1f, true},
          Case{"a barrel seen from higher ground", {0.8f, 1.2f, 0.8f}, 1.39f, false}}) {
        BoxLevel l;
        engine::GameObject& box = l.Box("Box", {0, 0, 5}, c.size);
        const LineOfFire fire = l.Gathered();
        engine::GameObject* blocker = fire.FirstBlocker({0, c.handHeight, 0}, {0, 0, 10});
        EXPECT_EQ(blocker == &box, c.blocked) << c.what;
        EXPECT_TRUE(fire.Clear({0, c.handHeight, 0}, {0, 0, 4})) << c.what << ": short of it";
    }
}

TEST(LineOfFire, TheNearestOfSeveralBlockersIsNamed) {
    BoxLevel l;
    l.Box("Far", {0, 0, 8}, {4, 2, 0.5f});
    engine::GameObject& near = l.Box("Near", {0, 0, 4}, {4, 2, 0.5f});
    EXPECT_EQ(l.Gathered().FirstBlocker({0, 1.1f, 0}, {0, 0, 12}), &near);
}

// A turned wall blocks where it stands, not where its unturned box would; a dart's width grazes an edge.
TEST(LineOfFire, TurnedBoxesAndTheDartsWidthCount) {
    BoxLevel l;
    l.Box("Diagonal", {3, 0, 3}, {6, 2, 0.4f}, 45);  // from about (0.9, 5.1) to (5.1, 0.9)
    const LineOfFire fire = l.Gathered();
    EXPECT_FALSE(fire.Clear({0, 1.1f, 0}, {6, 0, 6}));
    EXPECT_TRUE(fire.Clear({0, 1.1f, 0}, {-6, 0, 6}));
    BoxLevel edge;
    edge.Box("Post", {0.5f, 0, 5}, {0.6f, 2, 0.6f});  // its west face at x = 0.2
    EXPECT_FALSE(edge.Gathered().Clear({0.1f, 1.1f, 0}, {0.1f, 0, 10})) << "the dart's 0.15 m radius grazes it";
    EXPECT_TRUE(edge.Gathered().Clear({-0.1f, 1.1f, 0}, {-0.1f, 0, 10}));
}

// Triggers, bodies that physics moves and switched-off colliders are no walls.
TEST(LineOfFire, OnlySolidStandingCollidersCount) {
    BoxLevel l;
    l.Box("Trigger", {0, 0, 3}, {4, 2, 0.5f}).GetComponent<engine::BoxCollider>()->SetTrigger(true);
    l.Box("Piece", {0, 0, 5}, {4, 2, 0.5f}).AddComponent<engine::RigidBody>(1.0f);
    l.Box("Off", {0, 0, 7}, {4, 2, 0.5f}).GetComponent<engine::BoxCollider>()->SetEnabled(false);
    l.Box("Hidden", {0, 0, 9}, {4, 2, 0.5f}).SetActive(false);
    EXPECT_TRUE(l.Gathered().Clear({0, 1.1f, 0}, {0, 0, 12}));
}
