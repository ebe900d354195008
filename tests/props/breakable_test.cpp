/*
 * Runs breakable props in a PropWorld made from a list of template names and places, where an
 * object's index is its position in that list. Most tests break a prop with a thrown dart, step
 * the world and read the result from the pieces under brokenObj, the logged events and the enemies
 * or coins nearby. One wall test skips the dart and sets a single brick flying at a chosen speed,
 * and another raises the finish-line event through the shared EventCenter.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "enemy/enemy_controller_base.h"
#include "framework/event_center.h"
#include "framework/event_code.h"
#include "level/game_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "prop_world.h"
#include "props/broke_base.h"
#include "props/broke_hide.h"
#include "props/broke_oil.h"
#include "props/broke_wall.h"
#include "props/coin.h"
#include "props/wall_single.h"

namespace {

// Throws a dart at the prop from 2 m in front of it (toward +z) and steps until it broke.
void Break(PropWorld& world, std::size_t prop) {
    // Half a metre above the prop's origin; at 12 m/s the dart covers the 2 m in about 0.17 s.
    const engine::Vector3 at = world.Get(prop).transform().position() + engine::Vector3{0.0f, 0.5f, -2.0f};
    world.Throw(at, {0.0f, 0.0f, 12.0f});
    // A fatal assertion in a helper returns from the helper only: the failure is recorded and the
    // calling test goes on.
    ASSERT_TRUE(world.StepUntilHidden(prop)) << "the dart did not break the prop";
}

// The `true` takes in inactive objects. Tests call this before the break, while brokenObj is still
// inactive.
std::vector<BrokeHide*> Pieces(Broke_Base& prop) {
    std::vector<BrokeHide*> pieces;
    prop.brokenObj->GetComponentsInChildren(pieces, true);
    return pieces;
}

TEST(Crate, ADartBreaksItIntoPiecesThatAreThrownAndDissolveAway) {
    PropWorld world({{"Broke_Box", {0.0f, 0.0f, 10.0f}}});
    auto& crate = world.Get<Broke_Base>(0);
    const std::vector<BrokeHide*> pieces = Pieces(crate);
    ASSERT_GE(pieces.size(), 6u);
    ASSERT_LE(pieces.size(), 10u);
    EXPECT_FALSE(crate.brokenObj->activeSelf());
    Break(world, 0);
    EXPECT_TRUE(crate.brokenObj->activeInHierarchy());
    // Beside the crate, not under it: the crate goes inactive when it breaks, and pieces below it
    // would be inactive too.
    EXPECT_EQ(crate.brokenObj->transform().parent(), crate.transform().parent());
    for (const auto& box : crate.m_Colliders) EXPECT_TRUE(box->enabled());
    ASSERT_EQ(world.game().Events("prop_broken").size(), 1u);
    // Events are matched as text, so the quotes and the missing space after the colon count.
    EXPECT_NE(world.game().Events("prop_broken")[0].find("\"kind\":\"Box\""), std::string::npos);
    EXPECT_TRUE(world.game().game().isChangeTimeScale) << "the slow motion runs";
    world.Step(3);
    EXPECT_GT(pieces[0]->gameObject().GetComponent<engine::RigidBody>()->velocity().Magnitude(), 0.5f);
    world.StepSeconds(crate.dissolveMaxTime + 10.0);
    for (BrokeHide* piece : pieces) {
        EXPECT_FALSE(piece->gameObject().activeSelf());
        EXPECT_GE(piece->value(), BrokeHide::kGone);
    }
}

// With no delay to wait out, the values are above zero as soon as Break returns, with no further
// step after the crate was hidden.
TEST(Crate, WithBothDissolveBoundsZeroThePiecesStartDissolvingInTheFrameOfTheBreak) {
    PropWorld world({{"Broke_Box", {0.0f, 0.0f, 10.0f}}});
    auto& crate = world.Get<Broke_Base>(0);
    crate.dissolveMinTime = 0.0f;
    crate.dissolveMaxTime = 0.0f;
    Break(world, 0);
    for (BrokeHide* piece : Pieces(crate)) {
        EXPECT_GT(piece->value(), 0.0f);
        EXPECT_GT(piece->mats.at(0)->GetFloat("_Dissolve"), 0.0f);
    }
}

TEST(Crate, EachPieceHasMaterialsOfItsOwnFromTheStartAndDissolvesAlone) {
    PropWorld world({{"Broke_Box", {0.0f, 0.0f, 10.0f}}, {"Broke_Box", {6.0f, 0.0f, 10.0f}}});
    auto& broken = world.Get<Broke_Base>(0);
    broken.dissolveMinTime = 0.0f;
    broken.dissolveMaxTime = 0.0f;
    const std::vector<BrokeHide*> pieces = Pieces(broken);
    const std::vector<BrokeHide*> others = Pieces(world.Get<Broke_Base>(1));
    // Filled from both crates, so a material shared between two crates fails just as one shared
    // within a crate does.
    std::set<const engine::Material*> seen;
    std::vector<const engine::Material*> before;
    for (const auto* list : {&pieces, &others})
        for (BrokeHide* piece : *list) {
            ASSERT_FALSE(piece->mats.empty());
            // The piece must hold the very material its renderer draws with, or a change to
            // `_Dissolve` would not be seen.
            EXPECT_EQ(piece->mats[0], piece->gameObject().GetComponent<engine::MeshRenderer>()->materials[0]);
            EXPECT_TRUE(seen.insert(piece->mats[0].get()).second) << "two pieces share a material";
        }
    // Addresses from before the break: a copy made by breaking would show up as a different
    // pointer.
    for (BrokeHide* piece : pieces) before.push_back(piece->mats[0].get());
    Break(world, 0);
    world.Step(2);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i]->mats[0].get(), before[i]) << "breaking made another copy";
        EXPECT_GT(pieces[i]->mats[0]->GetFloat("_Dissolve"), 0.0f);
    }
    for (BrokeHide* piece : others) EXPECT_EQ(piece->mats[0]->GetFloat("_Dissolve"), 0.0f);
}

TEST(Crate, OnlyACoinWithinItsRadiusRises) {
    PropWorld world({{"Broke_Box", {0.0f, 0.0f, 10.0f}}, {"Coin", {1.5f, 0.0f, 10.0f}}, {"Coin", {5.0f, 0.0f, 10.0f}}});
    auto& crate = world.Get<Broke_Base>(0);
    // These two checks guard the setup. If the radius were tuned past 1.5 m or 4.5 m, the test
    // would stop here instead of failing for an unclear reason. The 0.5 leaves room for the far
    // coin's own extent.
    ASSERT_LT(1.5f, crate._radius);
    ASSERT_GT(5.0f - 0.5f, crate._radius);
    Break(world, 0);
    EXPECT_TRUE(world.Get<Coin>(1).shown());
    EXPECT_FALSE(world.Get<Coin>(2).shown());
}

TEST(Crate, AnythingButADartLeavesItWhole) {
    PropWorld world({{"Broke_Box", {0.0f, 0.0f, 10.0f}}});
    engine::GameObject& ball = world.Throw(world.Get(0).transform().position() + engine::Vector3{0.0f, 0.5f, -2.0f},
                                           {0.0f, 0.0f, 12.0f});
    // The throw matches the one in Break, so the tag is the only difference and must alone decide.
    ball.SetTag("Untagged");
    world.StepSeconds(0.5);
    EXPECT_TRUE(world.Get(0).activeSelf());
    EXPECT_TRUE(world.game().Events("prop_broken").empty());
}

TEST(Barrel, WithNoLivingEnemyInReachItOnlyBreaks) {
    PropWorld world({{"Broke_Oil", {0.0f, 0.0f, 12.0f}}, {"Enemy_FirstType", {8.0f, 0.0f, 12.0f}}});
    Break(world, 0);
    EXPECT_TRUE(world.Get<Broke_Oil>(0).enemys.empty());
    EXPECT_TRUE(world.game().Events("enemy_died").empty());
    EXPECT_NE(world.game().Events("prop_broken").at(0).find("\"kind\":\"Oil\""), std::string::npos);
}

TEST(Barrel, KillsEachLivingEnemyInReachOnceByExplosionAndLeavesTheDeadAlone) {
    PropWorld world({{"Broke_Oil", {0.0f, 0.0f, 12.0f}},
                     {"Enemy_FirstType", {1.5f, 0.0f, 12.0f}},
                     {"Enemy_SecondType", {-1.5f, 0.0f, 12.5f}},
                     {"Enemy_FirstType", {0.0f, 0.0f, 14.0f}}});
    // One enemy with a second collider in the sphere, one dead already.
    world.Get(1).AddComponent<engine::BoxCollider>(engine::Vector3{0.5f, 0.5f, 0.5f});
    auto& dead = *world.Get(3).GetComponent<EnemyController_Base>();
    dead.OnDead_Explode();
    world.Step();
    // Deaths logged during the setup are counted off here; only entries from this index on belong
    // to the barrel.
    const std::size_t diedBefore = world.game().Events("enemy_died").size();
    Break(world, 0);
    auto& barrel = world.Get<Broke_Oil>(0);
    EXPECT_EQ(barrel.enemys.size(), 2u);
    const std::vector<std::string> died = world.game().Events("enemy_died");
    ASSERT_EQ(died.size() - diedBefore, 2u);
    for (std::size_t i = diedBefore; i < died.size(); ++i)
        EXPECT_NE(died[i].find("\"cause\":\"explosion\""), std::string::npos) << died[i];
    for (std::size_t i : {1u, 2u}) EXPECT_TRUE(world.Get(i).GetComponent<EnemyController_Base>()->isDead());
}

// A wall with one brick taken out, that brick flying at `speed` along z into an enemy standing in its way.
struct BrickStrike {
    // Added to the brick's own speedThreshold, so the cases still hold if that value is tuned.
    float speedOverThreshold;
    bool kills;
};

class WallBrick : public ::testing::TestWithParam<BrickStrike> {};

TEST_P(WallBrick, KillsAStruckEnemyOnlyAboveItsThresholdAndGoesEitherWay) {
    PropWorld world({{"Broke_Wall", {0.0f, 0.0f, 6.0f}}, {"Enemy_FirstType", {0.0f, 0.0f, 9.0f}}});
    auto& wall = world.Get<Broke_Wall>(0);
    ASSERT_EQ(wall.wall_Singles.size(), 30u);
    // Sets up the broken state by hand, without a dart. The pieces leave the wall before it is
    // hidden, so they are not deactivated along with it.
    wall.brokenObj->SetActive(true);
    wall.brokenObj->transform().SetParent(wall.transform().parent(), true);
    wall.gameObject().SetActive(false);
    wall.IsEnableCollider(true);
    Wall_Single& brick = *wall.wall_Singles[14].Get();
    auto& body = *brick.gameObject().GetComponent<engine::RigidBody>();
    // Hides the other 29 bricks, so only this one can strike the enemy.
    for (const auto& other : wall.wall_Singles)
        if (other.Get() != &brick) other->gameObject().SetActive(false);
    const engine::Vector3 enemyAt = world.Get(1).transform().position();
    brick.transform().SetPosition({enemyAt.x, brick.transform().position().y, enemyAt.z - 1.2f});
    // Without gravity or drag the brick arrives at the speed it was given. Any loss on the way
    // would blur the case that sits right on the threshold.
    body.SetUseGravity(false);
    body.SetDrag(0.0f);
    body.SetVelocity({0.0f, 0.0f, brick.speedThreshold + GetParam().speedOverThreshold});
    // Ends early once the brick hides itself; after 60 frames without a strike the next check
    // fails.
    for (int i = 0; i < 60 && brick.gameObject().activeSelf(); ++i) {
        world.Step();
    }
    EXPECT_FALSE(brick.gameObject().activeSelf()) << "the brick goes on striking a living enemy";
    EXPECT_EQ(world.Get(1).GetComponent<EnemyController_Base>()->isDead(), GetParam().kills);
    if (GetParam().kills) {
        ASSERT_EQ(world.game().Events("enemy_died").size(), 1u);
        EXPECT_NE(world.game().Events("enemy_died")[0].find("\"cause\":\"wall_piece\""), std::string::npos);
    }
}

// The limit is strict: at exactly the threshold the enemy lives, at 0.5 above it the enemy dies.
INSTANTIATE_TEST_SUITE_P(Speeds, WallBrick, ::testing::Values(BrickStrike{0.0f, false}, BrickStrike{0.5f, true}));

TEST(Wall, ADartSendsItsBricksForwardAndTheFinishLineClearsOnlyTheEnabledOnes) {
    PropWorld world({{"Broke_Wall", {0.0f, 0.0f, 6.0f}}});
    auto& wall = world.Get<Broke_Wall>(0);
    Break(world, 0);
    EXPECT_NE(world.game().Events("prop_broken").at(0).find("\"kind\":\"Wall\""), std::string::npos);
    world.Step(3);
    float forward = 0.0f;
    for (const auto& brick : wall.wall_Singles) forward += brick->gameObject().GetComponent<engine::RigidBody>()->velocity().z;
    // A mean over the 30 bricks, so a few that bounce back do not fail it.
    EXPECT_GT(forward / 30.0f, 1.0f);
    Wall_Single& aside = *wall.wall_Singles[0].Get();
    aside.gameObject().SetActive(false);
    EventCenter::Instance()->EventTrigger(EventCode::ArriveFinishLine);
    // The brick set aside passes here only because it was hidden by hand; the end of the test
    // shows that the event did not reach it.
    for (const auto& brick : wall.wall_Singles) EXPECT_FALSE(brick->gameObject().activeSelf());
    // Counted while all the bricks are hidden, so enabling one must add exactly one listener.
    const std::size_t listeners = EventCenter::Instance()->ListenerCount(EventCode::ArriveFinishLine);
    aside.gameObject().SetActive(true);
    EXPECT_EQ(EventCenter::Instance()->ListenerCount(EventCode::ArriveFinishLine), listeners + 1u)
        << "a hidden brick does not listen; an enabled one does";
    // A step after enabling gives any delayed reaction to the event a chance to show.
    world.Step();
    EXPECT_TRUE(aside.gameObject().activeSelf()) << "the disabled brick heard nothing";
}

}  // namespace
