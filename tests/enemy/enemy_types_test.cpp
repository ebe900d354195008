/*
 * Sets the four enemy types against the player and checks how they fight: the reach and timing of
 * a strike, the thrown darts, the raised shield and the health that takes several darts. Distance
 * drives most of it, because the sensor turns it into trace, stop-trace or attack calls, so the
 * tests place the enemy first and then read its state, animation flags and logged events. Where a
 * clip event or sensor call would come at an awkward time, the handler is called by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemy/enemy_first_type.h"
#include "enemy/enemy_fourth_type.h"
#include "enemy/enemy_second_type.h"
#include "enemy/enemy_third_type.h"
#include "enemy_world.h"
#include "framework/name_code.h"
#include "level/game_manager.h"
#include "player/dart.h"
#include "player/dart_enemy.h"
#include "pool/l_pool_manager.h"

namespace {

TEST(SecondType, TheStrikeMissesAPlayerExactlyAtItsReach) {
    const struct {
        float distance;
        int healthLost;
    } cases[] = {{1.5f, 0}, {1.49f, 1}, {0.5f, 1}};
    // Each case gets a new world so that lost health and enemy state do not carry over. The enemy
    // is built 20 units away, where no attack starts by itself, and no frame runs between placing
    // and striking, so the strike sees exactly the distance in the table. The limit is strict:
    // 1.49 hurts, 1.5 does not.
    for (const auto& c : cases) {
        EnemyWorld world("Enemy_SecondType", {0.0f, 0.0f, 20.0f});
        world.PlaceEnemy({0.0f, 0.0f, c.distance});
        const int before = world.player().health;
        world.enemy().OnAttackCompleted();
        EXPECT_EQ(before - world.player().health, c.healthLost) << c.distance;
        EXPECT_EQ(world.enemy().enemyState, EnemyState::Idel);
    }
}

TEST(SecondType, AStopTraceDuringAnAttackDoesNotInterruptIt) {
    EnemyWorld world("Enemy_SecondType", {0.0f, 0.0f, 20.0f});
    // The sensor's attack call is made by hand, as at 20 units it would not come by itself. The
    // attack then lasts until OnAttackCompleted, whatever the sensor says meanwhile.
    world.sensor().attackCallBack();
    EXPECT_EQ(world.enemy().enemyState, EnemyState::Attack);
    world.Step(3);  // the player is beyond trace distance: stop-trace calls every frame
    EXPECT_EQ(world.enemy().enemyState, EnemyState::Attack);
    EXPECT_TRUE(world.enemy().m_AnimationController->GetAniBool("Attack"));
    world.enemy().OnAttackCompleted();
    EXPECT_EQ(world.enemy().enemyState, EnemyState::Idel);
    EXPECT_FALSE(world.enemy().m_AnimationController->GetAniBool("Attack"));
}

TEST(SecondType, ItsStrikeLandsWhenTheAttackClipReachesItsEvent) {
    EnemyWorld world("Enemy_SecondType", {0.0f, 0.0f, 1.0f});
    ASSERT_EQ(world.enemy().enemyState, EnemyState::Attack);
    // One strike takes one point, so the raised health keeps the player alive and makes the loss
    // easy to read. The strike falls between 0.3 and 0.55 s of stepping, and 99 means there was
    // exactly one.
    world.player().health = 100;
    world.StepSeconds(0.3);
    EXPECT_EQ(world.player().health, 100) << "the blade is still winding up";
    world.StepSeconds(0.25);
    EXPECT_EQ(world.player().health, 99);
}

TEST(ThirdType, ItKeepsThrowingAlongItsFacingWhileThePlayerStaysInReach) {
    EnemyWorld world("Enemy_ThirdType", {0.0f, 0.0f, 5.0f});
    // Enough health to survive the darts, since the player's death would freeze the enemy and end
    // the throwing.
    world.player().health = 1000;
    int throws = 0;
    for (int frame = 0; frame < 180; ++frame) {
        world.Step();
        const auto lines = world.game().Events("dart_thrown");
        // A grown event count marks the frame of a throw. Facing and dart velocity are compared in
        // that same frame, before the enemy can turn further.
        if (static_cast<int>(lines.size()) == throws) continue;
        throws = static_cast<int>(lines.size());
        // The newest dart flies along the enemy's facing at the moment of the throw.
        const engine::Vector3 forward = world.enemy().transform().forward();
        Dart_Enemy* newest = nullptr;
        // The dart with the smallest durationTime is the one thrown last; older darts may still be
        // in flight.
        for (Dart_Enemy* d : world.game().context().scene().FindObjectsOfType<Dart_Enemy>())
            if (!newest || d->durationTime < newest->durationTime) newest = d;
        ASSERT_TRUE(newest);
        const engine::Vector3 v = newest->m_Rg->velocity().Normalized();
        EXPECT_GT(engine::Vector3::Dot(v, forward), 0.99f);
        EXPECT_LT(forward.z, -0.9f) << "it faces the player";
    }
    EXPECT_GE(throws, 3) << "one dart per pass of the throw clip over three seconds";
    EXPECT_NE(world.game().Events("dart_thrown")[0].find("\"by\":\"Enemy_ThirdType\""), std::string::npos);
}

TEST(FirstType, ItFacesThePlayerWithItsShieldUpAndNeverAttacks) {
    // The distance is sqrt(9 + 36), about 6.7, just inside the trace distance of 7.
    EnemyWorld world("Enemy_FirstType", {3.0f, 0.0f, 6.0f});
    auto& guard = world.enemyAs<Enemy_FirstType>();
    EXPECT_EQ(guard.enemyState, EnemyState::Trace);
    EXPECT_TRUE(guard.m_AnimationController->GetAniBool("Defense"));
    world.PlaceEnemy({0.5f, 0.0f, 1.0f});  // inside attack distance
    world.Step(5);
    EXPECT_EQ(guard.enemyState, EnemyState::Trace);
    // The vector runs from the player to the enemy, so facing the player gives a dot product near
    // -1.
    EXPECT_LT(engine::Vector3::Dot(guard.transform().forward(), engine::Vector3{0.5f, 0.0f, 1.0f}.Normalized()), -0.99f)
        << "still facing the player";
    world.PlaceEnemy({0.0f, 0.0f, 20.0f});
    world.Step();
    EXPECT_EQ(guard.enemyState, EnemyState::Idel);
    world.PlaceEnemy({0.0f, 0.0f, 1.0f});  // straight from beyond trace into attack distance
    world.Step(5);
    // The guard takes up its stance on a trace call, and inside attack distance the sensor sends
    // attack calls instead. So its state depends on the way it came: from Trace it keeps its
    // guard, from Idel it stays idle.
    EXPECT_EQ(guard.enemyState, EnemyState::Idel);
    EXPECT_FALSE(guard.isLookPlayer);
}

// A player's dart from its pool, placed inside the enemy's trigger (and first outside it, so that each
// placement is an entry).
struct FourthTypeTest : ::testing::Test {
    EnemyWorld world{"Enemy_FourthType", {0.0f, 0.0f, 20.0f}};
    engine::GameObject* dart = nullptr;

    void SetUp() override {
        world.PlaceEnemy({0.0f, 0.0f, 15.0f});
        dart = &LPoolManager::Release(NameCode::PoolDart_Player, {10.0f, 1.0f, 0.0f});
        world.Step(2);
    }
    void Hit(int damage) {
        dart->GetComponent<Dart>()->damage = damage;
        dart->transform().SetPosition({10.0f, 1.0f, 0.0f});
        world.Step(2);
        // Slow motion left from the previous hit is cleared, so that a set flag after this call
        // comes from this hit.
        world.game().game().bulletTimeWaitTime = 0.0f;
        world.game().game().isChangeTimeScale = false;
        dart->transform().SetPosition({0.0f, 1.0f, 15.0f});
        world.Step(2);
    }
    int Health() { return world.enemyAs<Enemy_FourthType>().m_Health; }
};

TEST_F(FourthTypeTest, HurtTwiceByDartsOfOneAndKilledByTheThird) {
    for (int hit = 1; hit <= 2; ++hit) {
        Hit(1);
        // Health starts at 3 and goes to 2, then 1; the third dart brings it to 0 and kills.
        EXPECT_EQ(Health(), 3 - hit);
        EXPECT_NE(world.enemy().enemyState, EnemyState::Dead);
        EXPECT_TRUE(world.game().game().isChangeTimeScale) << "slow motion on hit " << hit;
        EXPECT_EQ(world.game().Events("enemy_hit").size(), static_cast<std::size_t>(hit));
    }
    EXPECT_EQ(world.game().Events("slow_motion").size() >= 2, true);
    Hit(1);
    EXPECT_EQ(world.enemy().enemyState, EnemyState::Dead);
    EXPECT_TRUE(world.game().game().isChangeTimeScale);
    ASSERT_EQ(world.game().Events("enemy_died").size(), 1u);
    EXPECT_NE(world.game().Events("enemy_died")[0].find("\"cause\":\"dart\""), std::string::npos);
    EXPECT_NE(world.game().Events("enemy_hit")[1].find("\"health\":1"), std::string::npos);
}

TEST_F(FourthTypeTest, OneDartOfDamageThreeKillsAtOnce) {
    Hit(3);
    EXPECT_EQ(world.enemy().enemyState, EnemyState::Dead);
    // A lethal dart logs enemy_died and no enemy_hit, so counting enemy_hit gives the hits
    // survived.
    EXPECT_TRUE(world.game().Events("enemy_hit").empty());
    EXPECT_EQ(world.game().levels().enemyCurrentCount, 0);
}

int ActiveChildren(engine::EngineContext& context, const std::string& name) {
    engine::GameObject* parent = context.scene().Find(name);
    // -1 keeps a missing parent apart from one whose children are all hidden, which gives 0.
    if (!parent) return -1;
    int shown = 0;
    for (int i = 0; i < parent->transform().childCount(); ++i)
        shown += parent->transform().GetChild(i).gameObject().activeSelf() ? 1 : 0;
    return shown;
}

TEST_F(FourthTypeTest, ANonLethalHitShowsTheEnemyHitParticle) {
    const std::string pool = "Pool" + std::string(NameCode::PoolCollisionEnemy);
    // Getting 0 here, not -1, shows that the pool's parent object exists under this name before
    // the hit.
    EXPECT_EQ(ActiveChildren(world.game().context(), pool), 0);
    Hit(1);
    EXPECT_EQ(ActiveChildren(world.game().context(), pool), 1);
}

}  // namespace
