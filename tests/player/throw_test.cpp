#include <gtest/gtest.h>

#include "framework/name_code.h"
#include "level/game_manager.h"
#include "ninja_world.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_service.h"
#include "pool/l_pool_manager.h"

using engine::Vector2;
using engine::Vector3;
using player_test::NinjaWorld;

namespace {

constexpr Vector2 kUp{0.0f, 1.0f};
constexpr Vector2 kRight{1.0f, 0.0f};

// The player's darts out of the pool now.
int ActiveDarts() {
    int active = 0;
    const engine::Transform* parent = LPoolManager::GetPool(NameCode::PoolDart_Player).Parent();
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (parent->GetChild(i).gameObject().activeSelf()) ++active;
    return active;
}

}  // namespace

TEST(PlayerThrow, ThePushedStickWalksAndLettingGoThrowsStraightAheadAtTheAttacksRelease) {
    NinjaWorld w;
    const Vector3 start = w.ninja().position();
    EXPECT_NEAR(start.z, -15.0f, 1e-4f) << "the scene stands the ninja on the level's start point";
    w.Push(kUp, 30);
    EXPECT_EQ(w.player().playerState, PlayerState::Run);
    EXPECT_GT(w.ninja().position().z, start.z + 1.5f) << "half a second at 5 m/s";
    EXPECT_TRUE(w.animator().GetCurrentAnimatorStateInfo().IsName("Run"));

    const float letGo = w.context().time().time();
    Dart_Player* dart = w.LetGoAndThrow();
    ASSERT_NE(dart, nullptr);
    EXPECT_GE(w.context().time().time() - letGo, 0.1f) << "thrown at the attack clip's event, 0.1 s in";
    EXPECT_LT(w.context().time().time() - letGo, 0.25f);
    EXPECT_EQ(w.player().playerState, PlayerState::Idel);
    EXPECT_TRUE(GameManager::Instance()->isChangeCamera) << "the camera closes in while the dart flies";
    w.Step();
    const Vector3 v = dart->m_Rg->velocity();
    EXPECT_NEAR(v.z, 24.0f, 0.5f) << "a level 14 m wide is crossed in under 0.6 s";
    EXPECT_NEAR(v.x, 0.0f, 0.1f);
    EXPECT_NEAR(v.y, 0.0f, 0.1f) << "no gravity: it flies straight at the height of the hand";
    EXPECT_FALSE(w.animator().GetBool(NameCode::Ani_Attack));
    EXPECT_FALSE(w.animator().GetBool(NameCode::Ani_Run));
}

TEST(PlayerThrow, LettingGoWhileTheDartFliesThrowsThatSameDartAgainFromWhereItIsAlongTheNewFacing) {
    NinjaWorld w;
    w.Push(kUp);
    Dart_Player* first = w.LetGoAndThrow();
    ASSERT_NE(first, nullptr);
    w.StepSeconds(0.25);
    const Vector3 from = first->transform().position();
    // The stick turned the ninja to the right and was let go again, without a touch that would teleport.
    w.ninja().SetEulerAngles({0.0f, 90.0f, 0.0f});
    w.player().StopMove();
    ASSERT_TRUE(w.StepUntil([&] { return w.Events("dart_thrown").size() == 2; }, 1.0));
    EXPECT_EQ(w.player().m_dart.Get(), first) << "no second dart is fetched";
    EXPECT_EQ(ActiveDarts(), 1);
    EXPECT_EQ(LPoolManager::GetPool(NameCode::PoolDart_Player).runTimeSize(), 1);
    w.Step();
    EXPECT_NEAR(first->m_Rg->velocity().x, 24.0f, 0.5f) << "along the new facing";
    EXPECT_NEAR(first->m_Rg->velocity().z, 0.0f, 0.5f);
    const std::string second = w.Events("dart_thrown")[1];
    EXPECT_GT(NinjaWorld::Field(second, "z"), from.z) << "from where it flew to, not from the hand";
}

TEST(PlayerThrow, AStickPushedAgainBeforeTheReleaseStillThrowsAndTheWalkGoesOn) {
    NinjaWorld w;
    w.Push(kUp);
    w.Up(NinjaWorld::kStick + kUp * 120.0f);
    w.Step(2);  // the attack has begun; its event is 0.1 s in
    ASSERT_TRUE(w.Events("dart_thrown").empty());
    w.Push(kRight, 1);
    ASSERT_TRUE(w.player().isDown) << "the run flag is still up from before: the press check watches it";
    ASSERT_TRUE(w.StepUntil([&] { return !w.Events("dart_thrown").empty(); }, 0.5));
    w.Step();
    EXPECT_TRUE(w.animator().GetBool(NameCode::Ani_Run)) << "the throw cleared the run flag; the check put it back";
    EXPECT_FALSE(w.player().isDown);
    w.StepSeconds(0.5);
    EXPECT_TRUE(w.animator().GetCurrentAnimatorStateInfo().IsName("Run"));
    EXPECT_EQ(w.player().playerState, PlayerState::Run);
}

TEST(PlayerThrow, AnyTouchTeleportsToTheFlyingDartKeepingTheNinjasHeight) {
    NinjaWorld w;
    w.Push(kUp);
    Dart_Player* dart = w.LetGoAndThrow();
    ASSERT_NE(dart, nullptr);
    w.StepSeconds(0.2);
    // The dart flies higher than the ninja stands: only x and z are taken.
    dart->transform().SetPosition(dart->transform().position() + Vector3{1.0f, 2.0f, 0.0f});
    const float height = w.ninja().position().y;
    // A touch where the stick comes up counts as a tap like any other.
    w.Down(NinjaWorld::kStick);
    w.Step();
    ASSERT_EQ(w.Events("teleport").size(), 1u);
    const std::string line = w.Events("teleport")[0];
    const double x = NinjaWorld::Field(line, "x");
    const double z = NinjaWorld::Field(line, "z");
    EXPECT_FALSE(w.player().m_LineRenderer->gameObject().activeSelf()) << "the aim line hides during the dash";
    EXPECT_FALSE(w.player().m_CharacterController->enabled());
    EXPECT_TRUE(w.player().particle_TelePort->isPlaying());
    w.StepSeconds(w.player().moveTime + 0.02);
    EXPECT_NEAR(w.ninja().position().x, x, 1e-3);
    EXPECT_NEAR(w.ninja().position().z, z, 1e-3);
    EXPECT_FLOAT_EQ(w.ninja().position().y, height);
    EXPECT_FALSE(dart->gameObject().activeSelf()) << "the dart reached is put away";
    EXPECT_FALSE(w.player().m_dart);
    EXPECT_TRUE(w.player().m_LineRenderer->gameObject().activeSelf());
    EXPECT_TRUE(w.player().m_CharacterController->enabled());
    EXPECT_FALSE(w.player().particle_TelePort->isPlaying());
    w.Up(NinjaWorld::kStick);
    w.Step();
    w.Tap({270.0f, 600.0f});
    EXPECT_EQ(w.Events("teleport").size(), 1u) << "with no dart in flight a tap carries nobody";
}

TEST(PlayerThrow, ATouchClearsTheZoomAndHoldingItKeepsSlowMotionOff) {
    NinjaWorld w;
    GameManager& game = *GameManager::Instance();
    game.isChangeCamera = true;
    game.BulletTime();
    w.Down({270.0f, 600.0f});
    w.Step();
    EXPECT_FALSE(game.isChangeCamera);
    EXPECT_FALSE(game.isChangeTimeScale);
    for (int i = 0; i < 3; ++i) {
        game.BulletTime();  // a hit while the finger stays down
        w.Step();
        EXPECT_FALSE(game.isChangeTimeScale) << "frame " << i;
    }
    game.isChangeCamera = true;
    w.Step();
    EXPECT_TRUE(game.isChangeCamera) << "only a fresh touch sends the camera back";
}

TEST(PlayerThrow, ADartBeyondItsRangeEndsAndCanNoLongerBeReached) {
    NinjaWorld w;
    w.Push(kUp);
    Dart_Player* dart = w.LetGoAndThrow();
    ASSERT_NE(dart, nullptr);
    const float range = dart->maxDistance;
    const Vector3 ninja{0.0f, 0.0f, -15.0f};  // whole numbers: the distances below are exact
    w.player().SetPlayerPosition(ninja);
    struct Case {
        float distance;
        bool flies;
    };
    for (const Case c : {Case{range, true}, Case{range + 0.01f, false}}) {
        dart->m_Rg->SetVelocity(Vector3::zero);
        // Up in the air, clear of everything: 12 m up and 16 m ahead is 20 m away.
        dart->transform().SetPosition(ninja + Vector3{0.0f, 12.0f, 16.0f + (c.distance - range)});
        w.Step();
        EXPECT_EQ(dart->gameObject().activeSelf(), c.flies) << "at " << c.distance << " m";
        EXPECT_EQ(w.player().m_dart.Get() == dart, c.flies) << "at " << c.distance << " m";
    }
    EXPECT_FALSE(dart->m_Particle->isPlaying()) << "its trail stops";
    w.Tap({270.0f, 600.0f});
    EXPECT_TRUE(w.Events("teleport").empty());
}

// Walking over broken pieces lifts the ninja; once off them it comes back down to the ground, and a ninja on
// the ground stays on it.
// A dart grazing a wall is inside it for a frame: a tap then brings the ninja as near the dart as it can stand,
// on its own side, never into the wall (where the mover would push it out, perhaps beyond the level).
TEST(PlayerThrow, ATeleportToADartInsideAWallStopsShortOfTheWall) {
    NinjaWorld w;
    w.Push(kUp);
    Dart_Player* dart = w.LetGoAndThrow();
    ASSERT_NE(dart, nullptr);
    w.StepSeconds(0.1);
    const float z = dart->transform().position().z;
    // 0.28 m into the East wall, which stands from x = 7 to 7.5.
    dart->transform().SetPosition({7.28f, dart->transform().position().y, z});
    w.Tap({270.0f, 600.0f});
    w.StepSeconds(w.player().moveTime + 0.1);
    const float radius = w.player().m_CharacterController->radius();
    EXPECT_LE(w.ninja().position().x, 7.0f - radius * 0.9f) << "inside or beyond the wall";
    EXPECT_GT(w.ninja().position().x, 7.0f - radius - 0.2f) << "as near the dart as it can stand";
    EXPECT_NEAR(w.ninja().position().z, z, 0.3f);
    // It walks on from there, inside the yard.
    w.Push(kRight, 20);
    w.Push(Vector2{-1.0f, 0.0f}, 30);
    EXPECT_LT(w.ninja().position().x, 6.0f);
}

TEST(PlayerThrow, ALiftedNinjaFallsBackToTheGround) {
    NinjaWorld w;
    w.Step();
    EXPECT_NEAR(w.ninja().position().y, 0.0f, 0.01f);
    const Vector3 start = w.ninja().position();
    w.ninja().SetPosition({start.x, 0.4f, start.z});
    w.StepSeconds(0.5);
    EXPECT_NEAR(w.ninja().position().y, 0.0f, 0.03f) << "0.4 m fall takes under 0.3 s";
    w.Push(kUp, 30);
    EXPECT_NEAR(w.ninja().position().y, 0.0f, 0.03f);
    EXPECT_GT(w.ninja().position().z, start.z + 1.5f) << "falling takes nothing from the walk";
}

