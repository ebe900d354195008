/*
 * Plays out the flight of both kinds of dart in a full game world: what each does on meeting the
 * other's dart, the player, an enemy or a wall, and when it goes back to its pool. Darts and
 * particles are pooled clones, so a flight is over when the dart's object turns inactive, not when
 * it is destroyed. The tests therefore watch activeSelf, and count the active clones of a pool to
 * see whether a particle shows.
 */
#include <gtest/gtest.h>

#include "framework/name_code.h"
#include "level/game_manager.h"
#include "ninja_world.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "player/dart_enemy.h"
#include "pool/l_pool_manager.h"

using engine::Quaternion;
using engine::Vector3;
using player_test::NinjaWorld;

namespace {

// An enemy's dart out of its pool at `at`, facing along `heading` and thrown that way.
Dart_Enemy& ThrowEnemyDart(const Vector3& at, const Vector3& heading, float force = 8.0f) {
    // The clone is turned toward the heading before it is thrown, so its forward and its flight
    // agree. The knock-back test relies on this when it compares the returning velocity with the
    // reversed forward.
    engine::GameObject& clone = LPoolManager::Release(NameCode::PoolDart_Enemy, at, Quaternion::LookRotation(heading));
    Dart_Enemy& dart = *clone.GetComponent<Dart_Enemy>();
    dart.Shoot(heading, force);
    return dart;
}

// The clones of a pool out now.
int Active(std::string_view pool) {
    int active = 0;
    // A pool's clones hang under one parent, the idle ones inactive. Without a parent the loop
    // does not run and the count is 0.
    const engine::Transform* parent = LPoolManager::GetPool(pool).Parent();
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->GetChild(i).gameObject().activeSelf()) ++active;
    return active;
}

}  // namespace

// The enemy's dart flies toward -z at the ninja, which throws back along +z.
TEST(EnemyDart, StruckByThePlayersDartItTurnsBackAlongItsReversedForwardAtForceFifteen) {
    NinjaWorld w;
    Dart_Enemy& enemy = ThrowEnemyDart({0.2f, 1.1f, -4.0f}, Vector3::back);
    w.Push({0.0f, 1.0f}, 1);
    ASSERT_NE(w.LetGoAndThrow(), nullptr);
    // A velocity toward +z can only come from the meeting, since the dart was thrown toward -z.
    ASSERT_TRUE(w.StepUntil([&] { return enemy.m_Rg->velocity().z > 0.0f; }, 1.0)) << "the darts met";
    const Vector3 back = -enemy.transform().forward();
    const Vector3 v = enemy.m_Rg->velocity();
    // The force acts as an impulse, so the speed it leaves is force divided by mass.
    EXPECT_NEAR(v.Magnitude(), Dart_Enemy::kKnockBackForce / enemy.m_Rg->mass(), 0.5f) << "force 15, not the throw's 8";
    EXPECT_GT(Vector3::Dot(v.Normalized(), back), 0.99f) << "along its own reversed forward";
    EXPECT_GT(back.z, 0.95f);
    EXPECT_GE(Active(NameCode::PoolCollisionEnemyDart), 1) << "its hit particle shows";
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    EXPECT_EQ(w.player().health, 3);
}

// A dead player still stops the dart but loses no health. Health is read after the killing hit, so
// in that round it is expected to stay as it is.
TEST(EnemyDart, ItHurtsTheLivingPlayerAndEndsOnTouchingItDeadOrAlive) {
    for (const bool dead : {false, true}) {
        NinjaWorld w;
        PlayerController& p = w.player();
        if (dead) {
            p.health = 1;
            p.PlayerBeBurt(1);
        }
        const int before = p.health;
        Dart_Enemy& dart = ThrowEnemyDart(w.ninja().position() + Vector3{0.0f, 1.0f, 4.0f}, Vector3::back);
        ASSERT_TRUE(w.StepUntil([&] { return !dart.gameObject().activeSelf(); }, 1.0)) << (dead ? "dead" : "alive");
        EXPECT_EQ(p.health, dead ? before : before - dart.damage) << (dead ? "dead" : "alive");
    }
}

// The layer is looked at before the tag: the guard is tagged as a wall, yet being on the enemies'
// layer it does not end the dart. The same dart is then thrown at a real wall, which does.
TEST(EnemyDart, ItPassesEnemiesByAndEndsAtAWall) {
    NinjaWorld w;
    // Something of the enemies' layer across its way: even tagged as a wall it neither hurts nor ends the dart.
    engine::GameObject& enemy = w.context().CreateObject("Guard");
    enemy.SetLayer(NameCode::LayerEnemy);
    enemy.SetTag(std::string(NameCode::Wall));
    enemy.transform().SetPosition({3.0f, 0.0f, 0.0f});
    enemy.AddComponent<engine::BoxCollider>(Vector3{1.0f, 2.0f, 1.0f}, Vector3{0.0f, 1.0f, 0.0f});
    Dart_Enemy& dart = ThrowEnemyDart({0.0f, 1.0f, 0.0f}, Vector3::right);
    w.StepSeconds(0.5);
    EXPECT_TRUE(dart.gameObject().activeSelf()) << "the enemy's side stopped it, nothing ended it";
    EXPECT_LT(dart.transform().position().x, 3.0f);
    EXPECT_EQ(w.player().health, 3);
    // The yard's west wall.
    dart.transform().SetPosition({-5.0f, 1.0f, 0.0f});
    dart.Shoot(Vector3::left, 8.0f);
    ASSERT_TRUE(w.StepUntil([&] { return !dart.gameObject().activeSelf(); }, 1.0));
}

// Checks the dart 0.1 s before and 0.05 s after its flight time, first in slow motion, then on a
// second throw at which the clock has to start afresh.
TEST(EnemyDart, ItsFlightTimeIsRealTimeAndRestartsWithEachThrow) {
    NinjaWorld w;
    GameManager& game = *GameManager::Instance();
    // Up in the air over the yard, where it strikes nothing.
    Dart_Enemy& dart = ThrowEnemyDart({0.0f, 30.0f, 0.0f}, Vector3::up, 0.0f);
    const float flight = dart.maxDurationTime;
    auto slowly = [&](double seconds) {
        // The small slack keeps rounding in the summed frame times from adding a frame.
        for (double t = 0.0; t < seconds - 1e-9; t += w.world().frameSeconds()) {
            game.BulletTime();  // slow motion all the while
            w.Step();
        }
    };
    slowly(flight - 0.1);
    EXPECT_LT(w.context().time().timeScale(), 0.7f);
    EXPECT_TRUE(dart.gameObject().activeSelf());
    slowly(0.15);
    EXPECT_FALSE(dart.gameObject().activeSelf()) << "slow motion does not lengthen the flight";

    // Handed out again by its pool (after the others, each put back at once), thrown again: a whole flight.
    Dart_Enemy* again = nullptr;
    // Other clones may come out of the pool first. Each is switched off before the next request,
    // and the limit of eight ends the search if the dart does not return.
    for (int i = 0; i < 8 && again != &dart; ++i) {
        if (again) again->gameObject().SetActive(false);
        again = &ThrowEnemyDart({0.0f, 30.0f, 0.0f}, Vector3::up, 0.0f);
    }
    ASSERT_EQ(again, &dart);
    w.StepSeconds(flight - 0.1);
    EXPECT_TRUE(dart.gameObject().activeSelf());
    w.StepSeconds(0.15);
    EXPECT_FALSE(dart.gameObject().activeSelf());
}

// The sparks and the dart have separate lives: the sparks go back to their pool after 0.4 s, while
// the dart stays active and remains the player's current one.
TEST(PlayerDart, AWallItStrikesThrowsSparksThatGoAfterTheirTimeAndTheDartFliesOn) {
    NinjaWorld w;
    w.ninja().SetEulerAngles({0.0f, 90.0f, 0.0f});  // facing the east wall, 7 m away
    // Stopping is what throws the dart; m_dart is set some frames later, hence the wait.
    w.player().StopMove();
    ASSERT_TRUE(w.StepUntil([&] { return static_cast<bool>(w.player().m_dart); }, 1.0));
    Dart_Player& dart = *w.player().m_dart.Get();
    ASSERT_TRUE(w.StepUntil([&] { return Active(NameCode::PoolDartCollisionPart) == 1; }, 1.0));
    EXPECT_TRUE(dart.gameObject().activeSelf()) << "the wall step does not end the dart";
    EXPECT_EQ(w.player().m_dart.Get(), &dart);
    w.StepSeconds(0.45);  // the sparks' effect lasts 0.4 s
    EXPECT_EQ(Active(NameCode::PoolDartCollisionPart), 0);
}
