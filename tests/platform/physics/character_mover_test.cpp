/*
 * Drives a character capsule through a physics world and checks where it ends up, which collision
 * flags each move reports and which contacts get recorded. The fixture lays a ground and a wall,
 * stands the player at the origin and runs one step before each test body. Moves change the
 * position at once, so the stopping tests read it straight after the call. Trigger and collision
 * callbacks are checked only after steps, so those tests alternate or follow moves with stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/character_mover.h"

namespace physics_test {
namespace {

using engine::CharacterMover;
using engine::Vector3;

// A ninja-sized mover (radius 0.5, 2 high, feet at its position) beside a wall whose face is at x = 2.
class CharacterMoverTest : public PhysicsTest {
protected:
    engine::GameObject* player = nullptr;
    CharacterMover* mover = nullptr;

    void SetUp() override {
        Ground();
        engine::GameObject& wall = Make("Wall", {2.5f, 1.0f, 0.0f});
        wall.AddComponent<engine::BoxCollider>(Vector3{1.0f, 2.0f, 20.0f});
        player = &Make("Player", {0.0f, 0.0f, 0.0f});
        player->SetTag("Player");
        // The centre offset of 1 is half the height of 2, which puts the capsule's bottom at the
        // object's own position.
        mover = &player->AddComponent<CharacterMover>(0.5f, 2.0f, Vector3{0.0f, 1.0f, 0.0f});
        Steps(1);
    }
};

TEST_F(CharacterMoverTest, StopsAtAWall) {
    const unsigned flags = mover->Move({5.0f, 0.0f, 0.0f});
    // Exact equality also demands that no ground bit is set by a purely horizontal move.
    EXPECT_EQ(flags, engine::CollisionSides);
    const float x = player->transform().position().x;
    // The wall face at 2 less the radius of 0.5 gives 1.5 as the furthest the centre may go; the
    // mover halts one skin width short of that.
    EXPECT_LE(x, 1.5f);
    EXPECT_NEAR(x, 1.5f - mover->skinWidth(), 0.01f);
    // Pushing on does not go through.
    for (int i = 0; i < 20; ++i) mover->Move({0.3f, 0.0f, 0.0f});
    EXPECT_LE(player->transform().position().x, 1.5f);
}

TEST_F(CharacterMoverTest, SlidesAlongAWall) {
    player->transform().SetPosition({1.0f, 0.0f, 0.0f});
    mover->Move({4.0f, 0.0f, 4.0f});
    const Vector3 p = player->transform().position();
    // From x = 1 there is less than 0.5 of free travel, so most of the 4 units asked for along x
    // are lost.
    EXPECT_NEAR(p.x, 1.5f - mover->skinWidth(), 0.01f);
    EXPECT_NEAR(p.z, 4.0f, 0.01f);  // the motion along the wall is kept
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

TEST_F(CharacterMoverTest, LandsOnTheGround) {
    player->transform().SetPosition({0.0f, 1.0f, 0.0f});
    const unsigned flags = mover->Move({0.0f, -3.0f, 0.0f});
    EXPECT_TRUE(flags & engine::CollisionBelow);
    EXPECT_TRUE(mover->isGrounded());
    // The fall asks for 3 units with only 1 available, and the feet come to rest a skin width
    // above the surface, not on it.
    EXPECT_NEAR(player->transform().position().y, mover->skinWidth(), 0.01f);
}

TEST_F(CharacterMoverTest, EntersATriggerAsTheEnteringCollider) {
    engine::GameObject& finish = Trigger("FinishLine", {0.0f, 1.0f, -3.0f}, {3.0f, 2.0f, 1.0f});
    auto& finishHears = finish.AddComponent<ContactRecorder>();
    std::string tagSeen;
    finishHears.onTrigger = [&](engine::Collider& other) { tagSeen = other.gameObject().tag(); };
    auto& playerHears = player->AddComponent<ContactRecorder>();
    // Thirty moves of 0.1 bring the centre to z = -3. The trigger spans z -3.5 to -2.5, so the
    // capsule's front reaches it at about the twentieth move and overlaps it from then on, yet one
    // entry is expected.
    for (int i = 0; i < 30; ++i) {
        mover->Move({0.0f, 0.0f, -0.1f});
        Steps(1);
    }
    EXPECT_EQ(finishHears.triggers, std::vector<std::string>{"Player"});
    EXPECT_EQ(tagSeen, "Player");
    EXPECT_EQ(playerHears.triggers, std::vector<std::string>{"FinishLine"});
    EXPECT_LT(player->transform().position().z, -2.5f);  // a trigger does not stop it
}

TEST_F(CharacterMoverTest, IsSolidTowardRigidBodies) {
    engine::GameObject& dart = Ball("Dart", {-4.0f, 1.0f, 0.0f}, 0.1f);
    dart.SetTag("Dart");
    auto& body = *dart.GetComponent<engine::RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({10.0f, 0.0f, 0.0f});
    auto& playerHears = player->AddComponent<ContactRecorder>();
    auto& dartHears = dart.AddComponent<ContactRecorder>();
    Steps(30);
    EXPECT_EQ(playerHears.collisionTags, std::vector<std::string>{"Dart"});
    EXPECT_EQ(dartHears.collisionTags, std::vector<std::string>{"Player"});
    // The capsule's near side is at x = -0.5, so a dart centre beyond that would have got inside.
    EXPECT_LT(dart.transform().position().x, -0.5f);  // it bounced off or stopped at the capsule
}

TEST_F(CharacterMoverTest, DisabledMoverNeitherMovesNorCollides) {
    engine::GameObject& gate = Trigger("Gate", {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    Steps(2);
    ASSERT_EQ(gateHears.triggers.size(), 1u);
    mover->SetEnabled(false);
    EXPECT_EQ(mover->Move({1.0f, 0.0f, 0.0f}), engine::CollisionNone);
    // Exact comparison is intended: a disabled mover must leave the position untouched, not merely
    // close.
    EXPECT_EQ(player->transform().position().x, 0.0f);

    engine::GameObject& dart = Ball("Dart", {0.0f, 1.0f, -4.0f}, 0.1f);
    auto& body = *dart.GetComponent<engine::RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    // Added after the first gate entry and after the mover is off, so both of its lists must stay
    // empty.
    auto& playerHears = player->AddComponent<ContactRecorder>();
    Steps(60);
    EXPECT_TRUE(playerHears.collisions.empty());
    EXPECT_TRUE(playerHears.triggers.empty());
    EXPECT_GT(dart.transform().position().z, 5.0f);  // passed through where the capsule stands

    // On again, standing in the gate: a new entry, and it moves again.
    mover->SetEnabled(true);
    Steps(2);
    // The dart crossed the gate on its way through, hence its entry between the player's two.
    EXPECT_EQ(gateHears.triggers, (std::vector<std::string>{"Player", "Dart", "Player"}));
    EXPECT_EQ(mover->Move({0.0f, 0.0f, 1.0f}), engine::CollisionNone);
    EXPECT_NEAR(player->transform().position().z, 1.0f, 1e-5f);
}

// Walking into a slope that starts at x = 1: a walkable one is climbed; one too steep to walk is a wall,
// which the mover does not creep up however long it pushes.
TEST_F(CharacterMoverTest, ClimbsGentleSlopesButNotSteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{30.0f, true}, Case{70.0f, false}, Case{85.0f, false}}) {
        const float a = c.degrees * 0.0174533f;
        // Moving the centre 5 units, half the box's thickness, back along the face normal leaves
        // the middle of the top face at (1, 0). At 30 degrees the centre is about (3.5, -4.33).
        engine::GameObject& slope =
            Make("Slope", {1.0f + 5.0f * std::sin(a), -5.0f * std::cos(a), 0.0f});  // its top face through x = 1
        slope.transform().SetEulerAngles({0.0f, 0.0f, c.degrees});
        slope.AddComponent<engine::BoxCollider>(Vector3{20.0f, 10.0f, 4.0f});
        player->transform().SetPosition({0.0f, 0.0f, 0.0f});
        unsigned flags = engine::CollisionNone;
        // Flags are accumulated because the side contact may be reported by any one of the moves.
        for (int i = 0; i < 40; ++i) flags |= mover->Move({0.1f, 0.0f, 0.05f});
        const Vector3 p = player->transform().position();
        if (c.climbs) {
            // The wall still stops the climb near x = 1.5, where a radius of 0.5 resting on a 30
            // degree plane lifts the feet by about 0.37. That is why the bound is low although 4
            // units of travel are asked for.
            EXPECT_GT(p.y, 0.2f) << c.degrees;
        } else {
            EXPECT_NEAR(p.y, 0.0f, 1e-3f) << c.degrees;
            // On the 70 degree face the capsule touches with its centre near x = 0.65, and on the
            // 85 degree face near 0.54.
            EXPECT_LT(p.x, 1.0f) << c.degrees;
            EXPECT_NEAR(p.z, 2.0f, 0.01f) << c.degrees;  // the motion along the slope's foot is kept
            EXPECT_TRUE(flags & engine::CollisionSides) << c.degrees;
        }
        // Removed at once so that the next case does not meet two slopes.
        context().DestroyImmediate(slope);
    }
}

TEST_F(CharacterMoverTest, PushedOutOfAWallMovedIntoIt) {
    // The block spans x -1.1 to -0.1 while the capsule reaches back to -0.5, an overlap of 0.4.
    // Clearing it means ending at x = 0.4 or more, and the check allows 0.01 less.
    engine::GameObject& block = Make("Block", {-0.6f, 1.0f, 0.0f});
    block.AddComponent<engine::BoxCollider>(Vector3{1.0f, 2.0f, 1.0f});
    // A zero move asks for no travel, so any change in x comes from resolving the overlap.
    mover->Move({0.0f, 0.0f, 0.0f});
    Steps(1);
    mover->Move({0.0f, 0.0f, 0.0f});
    EXPECT_GT(player->transform().position().x, 0.39f);
}

}  // namespace
}  // namespace physics_test
