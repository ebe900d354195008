#include <gtest/gtest.h>

#include "enemy/enemy_first_type.h"
#include "enemy_world.h"
#include "framework/event_center.h"
#include "framework/event_code.h"
#include "level/level_manager.h"
#include "ui/ui_arrow.h"

namespace {

// A guard (it never moves) behind the player, the player at the origin facing +z.
struct SensorTest : ::testing::Test {
    EnemyWorld world{"Enemy_FirstType", {0.0f, 0.0f, -12.0f}};
    int traces = 0, stops = 0, attacks = 0;

    void CountCalls() {
        CheckEnemyDistance& s = world.sensor();
        s.traceCallBack = [this] { ++traces; };
        s.stopTraceCallBack = [this] { ++stops; };
        s.attackCallBack = [this] { ++attacks; };
    }
    bool ArrowShown() {
        UIArrow* arrow = world.sensor().m_Arrow.Get();
        return arrow && arrow->gameObject().activeInHierarchy();
    }
};

TEST_F(SensorTest, TheArrowStaysAsItWasBetweenSixAndTen) {
    EXPECT_TRUE(ArrowShown()) << "taken at 12 behind the player";
    for (float z : {-9.0f, -7.0f, -6.01f}) {
        world.PlaceEnemy({0.0f, 0.0f, z});
        world.Step();
        EXPECT_TRUE(ArrowShown()) << "still held at " << -z;
    }
    world.PlaceEnemy({0.0f, 0.0f, -6.0f});
    world.Step();
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(world.sensor().m_Arrow);
    for (float z : {-7.0f, -9.99f}) {
        world.PlaceEnemy({0.0f, 0.0f, z});
        world.Step();
        EXPECT_FALSE(ArrowShown()) << "none taken at " << -z;
    }
    world.PlaceEnemy({0.0f, 0.0f, -10.0f});
    world.Step();
    EXPECT_TRUE(ArrowShown()) << "taken again at exactly 10";
}

TEST_F(SensorTest, AnEnemyAheadOfThePlayerNeverGetsAnArrow) {
    world.PlaceEnemy({0.0f, 0.0f, 0.0f});
    world.Step();
    for (float z : {10.0f, 30.0f, 200.0f}) {
        world.PlaceEnemy({0.0f, 0.0f, z});
        world.Step();
        EXPECT_FALSE(ArrowShown()) << z;
    }
}

TEST_F(SensorTest, AfterDeathNoArrowAndNoCallback) {
    CountCalls();
    world.enemy().OnDead_Explode();
    EXPECT_FALSE(ArrowShown()) << "hidden at death";
    for (float z : {-5.0f, -7.0f, -12.0f, -1.0f}) {
        world.PlaceEnemy({0.0f, 0.0f, z});
        world.Step();
        EXPECT_FALSE(ArrowShown()) << z;
    }
    EXPECT_EQ(traces + stops + attacks, 0);
}

TEST_F(SensorTest, AfterThePlayersDeathNoCallbackButArrowsAreStillTaken) {
    CountCalls();
    world.PlaceEnemy({0.0f, 0.0f, -5.0f});
    world.Step();
    ASSERT_FALSE(world.sensor().m_Arrow);
    world.player().PlayerBeBurt(1000);
    EXPECT_FALSE(world.sensor().playerLive);
    const int before = traces + stops + attacks;
    for (float z : {-1.0f, -5.0f, -20.0f}) {
        world.PlaceEnemy({0.0f, 0.0f, z});
        world.Step();
    }
    EXPECT_EQ(traces + stops + attacks, before);
    EXPECT_TRUE(ArrowShown()) << "behind at 20 with none held";
    EXPECT_EQ(world.enemy().enemyState, EnemyState::Idel) << "the state is left as it was";
}

TEST_F(SensorTest, CallsComeEveryFrameByDistance) {
    CountCalls();
    const struct {
        float distance;
        int traces, stops, attacks;
    } cases[] = {{8.0f, 0, 1, 0}, {7.0f, 1, 0, 0}, {2.01f, 1, 0, 0}, {2.0f, 0, 0, 1}, {0.5f, 0, 0, 1}};
    for (const auto& c : cases) {
        traces = stops = attacks = 0;
        world.PlaceEnemy({0.0f, 0.0f, -c.distance});
        world.Step(3);
        EXPECT_EQ(traces, 3 * c.traces) << c.distance;
        EXPECT_EQ(stops, 3 * c.stops) << c.distance;
        EXPECT_EQ(attacks, 3 * c.attacks) << c.distance;
    }
}

// A hidden arrow goes back to its pool, which hands it to the next enemy that asks; the dead enemy that still
// holds the reference must not hide it when the player comes near its body.
TEST(SensorArrows, ADeadEnemyDoesNotHideTheArrowItsPoolGaveAnother) {
    GameWorld game(1, [](engine::GameObject& root, int) {
        root.context().Instantiate("Enemy_FirstType", &root.transform()).transform().SetLocalPosition({-1, 0, -12});
        root.context().Instantiate("Enemy_FirstType", &root.transform()).transform().SetLocalPosition({1, 0, -3});
    });
    game.Build();
    game.Step(2);
    auto enemies = game.levels().CurrentLevel()->GetComponentsInChildren<EnemyController_Base>();
    ASSERT_EQ(enemies.size(), 2u);
    EnemyController_Base& first = *enemies[0];
    EnemyController_Base& second = *enemies[1];
    ASSERT_TRUE(first.m_CheckDistance->m_Arrow);
    first.OnDead_Explode();  // its arrow goes back to the pool, still referenced
    second.transform().SetLocalPosition({1, 0, -14});
    game.Step();
    UIArrow* arrow = second.m_CheckDistance->m_Arrow.Get();
    ASSERT_TRUE(arrow);
    ASSERT_TRUE(arrow->gameObject().activeInHierarchy());
    first.transform().SetLocalPosition({-1, 0, -2});  // the player is near the dead one's body
    game.Step();
    EXPECT_TRUE(arrow->gameObject().activeInHierarchy());
    EXPECT_EQ(arrow->target.Get(), &second.gameObject());
}

TEST(EnemyCounting, EachEnemyCountsOnceAndDiesOnce) {
    GameWorld game(1, [](engine::GameObject& root, int) {
        for (const char* name : {"Enemy_FirstType", "Enemy_SecondType", "Enemy_ThirdType", "Enemy_FourthType"})
            root.context().Instantiate(name, &root.transform()).transform().SetLocalPosition({0, 0, 30});
    });
    game.Build();
    game.Step(2);
    EXPECT_EQ(game.levels().enemyTotalCount, 4);
    auto enemies = game.levels().CurrentLevel()->GetComponentsInChildren<EnemyController_Base>();
    enemies[0]->OnDead_Explode();
    enemies[0]->OnDead_Explode();
    EXPECT_EQ(game.levels().enemyCurrentCount, 3) << "a second explosion finds it dead";
    game.Step();
    ASSERT_EQ(game.Events("enemy_died").size(), 1u);
    EXPECT_NE(game.Events("enemy_died")[0].find("\"cause\":\"explosion\""), std::string::npos);
}

TEST(EnemyCounting, ALevelWithoutEnemiesCountsNone) {
    GameWorld game(1);
    game.Build();
    game.Step(2);
    EXPECT_EQ(game.levels().enemyTotalCount, 0);
    EXPECT_EQ(game.levels().enemyCurrentCount, 0);
}

// The arrow pool hands out its oldest clone, or makes a new one while that one is still shown: an enemy that
// comes near and falls behind again and again, while another holds the oldest arrow, shows the same arrow each
// time instead of a fresh clone.
TEST(SensorArrows, AnEnemyFallingBehindAgainShowsItsOwnArrowAgain) {
    GameWorld game(1, [](engine::GameObject& root, int) {
        root.context().Instantiate("Enemy_FirstType", &root.transform()).transform().SetLocalPosition({-1, 0, -15});
        root.context().Instantiate("Enemy_FirstType", &root.transform()).transform().SetLocalPosition({1, 0, -12});
    });
    game.Build();
    game.Step(2);
    auto enemies = game.levels().CurrentLevel()->GetComponentsInChildren<EnemyController_Base>();
    ASSERT_EQ(enemies.size(), 2u);
    CheckEnemyDistance& held = *enemies[0]->m_CheckDistance.Get();
    CheckEnemyDistance& coming = *enemies[1]->m_CheckDistance.Get();
    UIArrow* heldArrow = held.m_Arrow.Get();
    UIArrow* first = coming.m_Arrow.Get();
    ASSERT_TRUE(heldArrow && first);
    for (int round = 0; round < 5; ++round) {
        coming.transform().SetLocalPosition({1, 0, -3});
        game.Step();
        ASSERT_FALSE(first->gameObject().activeInHierarchy()) << round;
        coming.transform().SetLocalPosition({1, 0, -12});
        game.Step();
        EXPECT_EQ(coming.m_Arrow.Get(), first) << "round " << round;
        EXPECT_TRUE(first->gameObject().activeInHierarchy()) << round;
        EXPECT_EQ(first->target.Get(), &coming.gameObject()) << round;
    }
    EXPECT_EQ(held.m_Arrow.Get(), heldArrow);
    EXPECT_TRUE(heldArrow->gameObject().activeInHierarchy());
}

// An enemy whose level is replaced while its arrow is shown takes the arrow down with it: otherwise the arrow
// stays on the screen pointing at nothing, and the pool, whose oldest clone it is, clones anew at every turn.
TEST(SensorArrows, ARestartTakesDownTheOldLevelsArrows) {
    GameWorld game(1, [](engine::GameObject& root, int) {
        root.context().Instantiate("Enemy_FirstType", &root.transform()).transform().SetLocalPosition({0, 0, -12});
    });
    game.Build();
    game.Step(2);
    auto* enemy = game.levels().CurrentLevel()->GetComponentInChildren<EnemyController_Base>();
    UIArrow* old = enemy->m_CheckDistance->m_Arrow.Get();
    ASSERT_TRUE(old && old->gameObject().activeInHierarchy());
    game.levels().ReStartLevel();
    EXPECT_FALSE(old->gameObject().activeInHierarchy()) << "hidden with its level";
    game.Step(2);
    EXPECT_EQ(game.context().scene().FindObjectsOfType<UIArrow>().size(), 1u) << "only the new enemy's arrow";
}

}  // namespace
