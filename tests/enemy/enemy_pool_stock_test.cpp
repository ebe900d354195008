#include <gtest/gtest.h>

#include "enemy/enemy_controller_base.h"
#include "enemy/enemy_fourth_type.h"
#include "enemy/enemy_third_type.h"
#include "framework/name_code.h"
#include "level/level_manager.h"
#include "platform/core/engine_context.h"
#include "pool/l_pool_manager.h"
#include "../level/game_world.h"

namespace {

// Clones a pool holds in all: handed out at least once, and stocked.
int Clones(std::string_view key) {
    const Pool& pool = LPoolManager::GetPool(key);
    return pool.runTimeSize() + pool.stockSize();
}

// Two throwers, one armoured thrower and a melee fighter, far ahead of the player.
GameWorld ThrowerLevel() {
    return GameWorld(1, [](engine::GameObject& root, int) {
        const char* kinds[] = {"Enemy_ThirdType", "Enemy_ThirdType", "Enemy_FourthType", "Enemy_SecondType"};
        float x = -3.0f;
        for (const char* kind : kinds) {
            root.context().Instantiate(kind, &root.transform()).transform().SetLocalPosition({x, 0, 30});
            x += 2.0f;
        }
    });
}

// While a level is built, the pools get spare clones for what its enemies can take in play: a coin each, an
// arrow each, and each thrower's darts in the air, from its own pool.
TEST(LevelPoolStock, TheLevelsEnemiesStockWhatTheyTake) {
    GameWorld game = ThrowerLevel();
    game.Build();
    int darts = 0, biggest = 0;
    for (const Enemy_ThirdType* thrower : game.levels().CurrentLevel()->GetComponentsInChildren<Enemy_ThirdType>())
        (dynamic_cast<const Enemy_FourthType*>(thrower) ? biggest : darts) += thrower->dartsInFlight;
    ASSERT_GT(darts, 0);
    ASSERT_GT(biggest, 0);
    EXPECT_GE(LPoolManager::GetPool(NameCode::PoolDart_Enemy).stockSize(), darts);
    EXPECT_GE(LPoolManager::GetPool(NameCode::PoolDart_Enemy_Biggest).stockSize(), biggest);
    EXPECT_GE(LPoolManager::GetPool(NameCode::PoolCoin).stockSize(), 4);
    EXPECT_GE(LPoolManager::GetPool(NameCode::PoolUIArrow).stockSize(), 4);
    for (const Pool* pool : {&LPoolManager::GetPool(NameCode::PoolCoin), &LPoolManager::GetPool(NameCode::PoolDart_Enemy)})
        for (int i = 0; i < pool->runTimeSize(); ++i) EXPECT_FALSE(pool->Queue()[i]->activeSelf());
}

// Every enemy dying drops its coin from the stock: the coin pool makes no clone of its own in play, and the
// dropped coins look and act as before (shown, then back in the pool once picked).
TEST(LevelPoolStock, CoinsDroppedInPlayComeFromTheStock) {
    GameWorld game = ThrowerLevel();
    game.Build();
    game.Step(2);
    const int before = Clones(NameCode::PoolCoin);
    for (EnemyController_Base* enemy : game.levels().CurrentLevel()->GetComponentsInChildren<EnemyController_Base>())
        enemy->OnDead_Explode();
    EXPECT_EQ(Clones(NameCode::PoolCoin), before) << "no clone beyond the stock";
    game.Step();
    EXPECT_EQ(game.Events("coin_shown").size(), 4u);
    game.StepSeconds(5.0);
    const Pool& coins = LPoolManager::GetPool(NameCode::PoolCoin);
    for (int i = 0; i < coins.runTimeSize(); ++i) EXPECT_FALSE(coins.Queue()[i]->activeSelf()) << i;
}

// A restart tops the stock up to what the level asks for; it does not stack a level's worth on each restart.
TEST(LevelPoolStock, RestartsTopTheStockUp) {
    GameWorld game = ThrowerLevel();
    game.Build();
    game.Step(2);
    const int first = Clones(NameCode::PoolDart_Enemy);
    for (int restart = 0; restart < 3; ++restart) {
        game.levels().ReStartLevel();
        game.Step(2);
    }
    EXPECT_EQ(Clones(NameCode::PoolDart_Enemy), first);
}

}  // namespace
