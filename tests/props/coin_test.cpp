/*
 * Follows a coin from being shown to being paid: Show starts the rise, a pause and the collection
 * come as the world steps, and the price reaches both the running game's money and the settings
 * store. Coins are set off by direct calls, by a message, by a dart's touch and by an enemy's
 * death. The waits are picked to land inside a given stage, so changing the coin's timing can mean
 * changing them too.
 */
#include <gtest/gtest.h>

#include "enemy/enemy_controller_base.h"
#include "framework/name_code.h"
#include "level/game_manager.h"
#include "platform/math/quaternion.h"
#include "platform/physics/rigid_body.h"
#include "platform/store/settings_store.h"
#include "pool/l_pool_manager.h"
#include "prop_world.h"
#include "props/coin.h"

namespace {

// The saved total, kept apart from the Money() of the running game; 0 if nothing was stored.
int StoredMoney(GameWorld& game) { return game.store().GetInt(std::string(NameCode::TotalMoney), 0); }

TEST(Coin, ShownItRisesWithItsTrailPausesAndPaysFiveOnce) {
    PropWorld world({{"Coin", {0.0f, 0.0f, 8.0f}}});
    Coin& coin = world.Get<Coin>(0);
    engine::GameObject* trail = coin.trail.Get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->activeSelf());
    const float startY = coin.transform().position().y;
    coin.Show(coin.transform().position());
    // Must neither restart the rise nor pay again; the single coin_shown and money events at the
    // end prove it.
    coin.Show(coin.transform().position());  // a second touch in the same frame
    EXPECT_TRUE(trail->activeSelf());
    EXPECT_FALSE(coin.m_Collider->enabled());
    // The extra 0.1 s lands in the pause after the rise, while the coin still hangs at its top.
    world.StepSeconds(coin.upTime + 0.1);
    EXPECT_NEAR(coin.transform().position().y, startY + coin.offestY, 1e-3f);
    world.StepSeconds(1.0);
    EXPECT_FALSE(trail->activeSelf()) << "the trail goes when the collection starts";
    EXPECT_EQ(coin.transform().localScale(), engine::Vector3::zero);
    world.StepSeconds(1.0);
    EXPECT_EQ(world.game().game().Money(), Coin::kPrice);
    EXPECT_EQ(StoredMoney(world.game()), Coin::kPrice);
    EXPECT_EQ(world.game().Events("coin_shown").size(), 1u);
    EXPECT_EQ(world.game().Events("money").size(), 1u);
}

TEST(Coin, ADroppedCoinOnceCollectedGoesBackToItsPoolForTheNextDrops) {
    PropWorld world({});
    engine::Transform* pool = nullptr;
    int clones = 0;
    for (int drop = 1; drop <= 6; ++drop) {
        engine::GameObject& coin = LPoolManager::Release(NameCode::PoolCoin, world.Level({0.0f, 0.0f, 8.0f}),
                                                         engine::Quaternion::identity, engine::Vector3::one);
        // Counted after the first drop, once the pool has its clones. The same count after six
        // drops means that no coin was added.
        if (!pool) {
            pool = coin.transform().parent();
            clones = pool->childCount();
        }
        ASSERT_TRUE(coin.SendMessage("Show"));
        world.StepSeconds(0.5);
        EXPECT_TRUE(coin.activeSelf()) << "rising";
        world.StepSeconds(2.5);
        EXPECT_FALSE(coin.activeSelf()) << "paid and put away";
        // The total grows by one price a drop, so a reused coin pays again, and only once each
        // time.
        EXPECT_EQ(world.game().game().Money(), drop * Coin::kPrice);
    }
    EXPECT_EQ(pool->childCount(), clones) << "the pool hands out its collected coins again";
}

TEST(Coin, ShownBelowItsHeightItRisesToTheStartHeightPlusItsRise) {
    PropWorld world({{"Coin", {0.0f, 3.0f, 8.0f}}});
    Coin& coin = world.Get<Coin>(0);
    const engine::Vector3 low = world.Level({0.0f, 0.0f, 8.0f});
    // The height to reach comes from the position passed in, not from where the coin stood: it
    // ends at low.y + offestY, not 3 m higher.
    coin.Show(low);
    world.StepSeconds(coin.upTime + 0.1);
    EXPECT_NEAR(coin.transform().position().y, low.y + coin.offestY, 1e-3f);
}

TEST(Coin, ADartFlyingThroughALyingCoinCollectsItAndFliesOnUntouched) {
    PropWorld world({{"Coin", {0.0f, 0.0f, 8.0f}}});
    Coin& coin = world.Get<Coin>(0);
    const engine::Vector3 at = coin.transform().position() + engine::Vector3{0.0f, 0.7f, 0.0f};
    engine::GameObject& dart = world.Throw(at + engine::Vector3{0.0f, 0.0f, -2.0f}, {0.0f, 0.0f, 10.0f});
    // At 10 m/s the dart reaches the coin after 0.2 s and is about 2 m past it after 0.4 s; the
    // check below asks for 1 m.
    world.StepSeconds(0.4);
    EXPECT_TRUE(coin.shown());
    EXPECT_NEAR(dart.GetComponent<engine::RigidBody>()->velocity().z, 10.0f, 1e-3f) << "a trigger does not stop it";
    EXPECT_GT(dart.transform().position().z, at.z + 1.0f);
    EXPECT_TRUE(world.game().Events("prop_broken").empty());
    world.StepSeconds(2.5);
    EXPECT_EQ(world.game().game().Money(), Coin::kPrice);
}

TEST(Coin, AnythingElseTouchingItLeavesItLying) {
    PropWorld world({{"Coin", {0.0f, 0.0f, 8.0f}}});
    Coin& coin = world.Get<Coin>(0);
    engine::GameObject& ball = world.Throw(coin.transform().position() + engine::Vector3{0.0f, 0.7f, -2.0f},
                                           {0.0f, 0.0f, 10.0f});
    ball.SetTag("Untagged");
    world.StepSeconds(0.4);
    EXPECT_FALSE(coin.shown());
    // Still enabled, so a later dart can collect the coin.
    EXPECT_TRUE(coin.m_Collider->enabled());
}

TEST(Coin, AKilledEnemyDropsACoinThatRisesAndPays) {
    // The list holds no coin, so the one shown and paid below can only come from the enemy's
    // death.
    PropWorld world({{"Enemy_FirstType", {0.0f, 0.0f, 20.0f}}});
    auto& enemy = *world.Get(0).GetComponent<EnemyController_Base>();
    enemy.OnDead_Explode();
    world.Step();
    ASSERT_EQ(world.game().Events("coin_shown").size(), 1u);
    world.StepSeconds(2.5);
    EXPECT_EQ(world.game().game().Money(), Coin::kPrice);
    EXPECT_EQ(StoredMoney(world.game()), Coin::kPrice);
}

}  // namespace
