/*
 * Follows the ninja through being hurt, dying, winning and starting a level again, each time in a
 * full game world driven by stick, touches and direct hits. Results are read from three sides: the
 * player's own fields, the animator's state and the event log, whose lines carry game time "t" and
 * real time "rt". The log is written at the end of a frame, so a step has to come between an
 * action and the reading of its event. Most waits are chosen to fall just before or after a known
 * moment, such as the hurt clip's event at 0.6 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/name_code.h"
#include "level/finish_line.h"
#include "level/game_manager.h"
#include "ninja_world.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/tween/tween_service.h"
#include "ui/ui_manager.h"

using engine::Vector2;
using engine::Vector3;
using player_test::NinjaWorld;

namespace {

// Stick fully up, which walks the ninja toward +z: from its start at z = -15 to the level's end
// point at z = 18.
constexpr Vector2 kUp{0.0f, 1.0f};

// During a transition both the state being left and the one being entered count, so a check for
// absence also catches a state that is only blending in.
bool InState(engine::Animator& animator, const char* state) {
    return animator.GetCurrentAnimatorStateInfo().IsName(state) ||
           (animator.IsInTransition() && animator.GetNextAnimatorStateInfo().IsName(state));
}

// Every body part's material.
std::vector<const engine::Material*> BodyMaterials(engine::Transform& ninja) {
    // Bare pointers, because the tests ask whether a part wears the very material object the
    // player holds, not one that looks alike.
    std::vector<const engine::Material*> found;
    for (auto* r : ninja.gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        found.push_back(r->material().get());
    return found;
}

// The ninja walked into the finish line of the yard and the victory walk has begun.
void WinTheYard(NinjaWorld& w) {
    // The stick stays pushed when this returns; a test that needs it free has to lift it itself.
    // At 5 m/s even the end point, 33 m from the start, is 6.6 s away, so 8 s is enough.
    w.Push(kUp, 1);
    ASSERT_TRUE(w.StepUntil([&] { return !w.Events("finish_entered").empty(); }, 8.0));
}

}  // namespace

// Walks through all three hits in one life: two that hurt, with knockback and a pause in walking,
// and a last one that gives neither.
TEST(PlayerDamage, WithThreeHealthTwoHitsKnockTheNinjaBackAndTheThirdKillsItOnTheSpot) {
    NinjaWorld w;
    PlayerController& p = w.player();
    ASSERT_EQ(p.health, 3);
    for (int hit = 1; hit <= 2; ++hit) {
        const float z = w.ninja().position().z;
        p.PlayerBeBurt(1);
        EXPECT_EQ(p.health, 3 - hit);
        EXPECT_EQ(p.MoveSpeed(), 0.0f) << "no walking while hurt";
        EXPECT_EQ(p.m_JoyStick->speed, 0.0f);
        w.StepSeconds(0.3);
        EXPECT_TRUE(InState(w.animator(), "BeHurt")) << "hit " << hit;
        // The knockback runs at 2.5 m/s, so 0.3 s of it makes about 0.75 m, well over the 0.5 m
        // asked for.
        EXPECT_LT(w.ninja().position().z, z - 0.5f) << "knocked back, hit " << hit;
        w.StepSeconds(0.4);  // past the hurt clip's event at 0.6 s
        EXPECT_EQ(p.MoveSpeed(), 5.0f) << "walking again after hit " << hit;
        EXPECT_TRUE(InState(w.animator(), "Idel"));
    }
    ASSERT_EQ(w.Events("player_hurt").size(), 2u);
    EXPECT_EQ(NinjaWorld::Field(w.Events("player_hurt")[1], "health"), 1.0);

    // Taken once the second knockback is over (it lasts 0.5 s, and 0.7 s have passed), so any
    // later movement would come from the killing hit.
    const Vector3 at = w.ninja().position();
    p.PlayerBeBurt(1);
    EXPECT_EQ(p.playerState, PlayerState::Dead);
    w.Step();  // the event log writes its lines at the end of the frame
    EXPECT_EQ(w.Events("player_died").size(), 1u);
    EXPECT_EQ(w.Events("player_hurt").size(), 2u) << "the killing hit is no hurt";
    EXPECT_FALSE(p.m_JoyStick->enabled());
    EXPECT_FALSE(p.m_LineRenderer->gameObject().activeSelf());
    for (const engine::Material* m : BodyMaterials(w.ninja())) EXPECT_EQ(m, p.mat_PlayerDead.get());
    w.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(w.ninja().position().z, at.z) << "no knockback";
    EXPECT_TRUE(InState(w.animator(), "Death"));
    p.PlayerBeBurt(1);
    EXPECT_EQ(p.health, 0) << "a dead ninja takes no more damage";
}

// Death comes at zero or below, not only at exactly zero: 3 - 2 leaves 1 and the ninja lives, 3 -
// 3 gives 0 and 3 - 4 gives -1, and both kill.
TEST(PlayerDamage, AHitThatLeavesNoHealthKills) {
    struct Case {
        int health, damage;
        bool dies;
    };
    for (const Case c : {Case{3, 2, false}, Case{3, 3, true}, Case{3, 4, true}, Case{1, 1, true}}) {
        NinjaWorld w;
        w.player().health = c.health;
        w.player().PlayerBeBurt(c.damage);
        EXPECT_EQ(w.player().playerState == PlayerState::Dead, c.dies) << c.health << " health, " << c.damage << " damage";
    }
}

// The first hit sets the hurt trigger, and the second kills before the animator has run. BeHurt
// can be entered from any state, so a trigger left set would pull the dead ninja out of its fall.
TEST(PlayerDamage, OfTwoHitsInOneFrameTheOneThatKillsEndsItAndTheHurtClipNeverPlaysOverTheFall) {
    NinjaWorld w;
    PlayerController& p = w.player();
    p.health = 2;
    p.PlayerBeBurt(1);  // hurt: the hurt trigger is set
    p.PlayerBeBurt(1);  // the same frame: dead
    p.PlayerBeBurt(1);  // ignored
    EXPECT_EQ(p.health, 0);
    for (int frame = 0; frame < 40; ++frame) {
        w.Step();
        // Looked at in every frame, because even a brief flash of the hurt clip would be wrong and
        // a check at the end would miss it.
        ASSERT_FALSE(InState(w.animator(), "BeHurt")) << "frame " << frame;
    }
    EXPECT_TRUE(InState(w.animator(), "Death"));
    EXPECT_EQ(w.Events("player_hurt").size(), 1u);
    EXPECT_EQ(w.Events("player_died").size(), 1u);
}

// The second hit lands halfway through the first knockback. It has to replace the rest of that
// one: two running together would move the ninja at 5 m/s.
TEST(PlayerDamage, ASecondHitRestartsTheKnockbackRatherThanDoublingIt) {
    NinjaWorld w;
    PlayerController& p = w.player();
    const float start = w.ninja().position().z;
    p.PlayerBeBurt(1);
    w.StepSeconds(0.25);
    const float atSecond = w.ninja().position().z;
    p.PlayerBeBurt(1);
    w.StepSeconds(0.1);
    // 0.1 s at 2.5 m/s is 0.25 m; doubled it would be 0.5 m, far outside the tolerance.
    EXPECT_NEAR(atSecond - w.ninja().position().z, 0.25f, 0.05f) << "still 2.5 m/s";
    w.StepSeconds(1.0);
    // 0.25 s of the first and a whole 0.5 s of the second, at 2.5 m/s.
    EXPECT_NEAR(start - w.ninja().position().z, 2.5f * 0.75f, 0.06f);
}

// The clip's event at 0.6 s ends the hurt state, so the checks stand at 0.5 s and 0.8 s. With the
// stick still held the ninja goes straight to running, without it to standing.
TEST(PlayerDamage, TheEndOfTheHurtClipTakesTheNinjaBackToWhatTheStickSays) {
    struct Case {
        bool stickHeld;
        const char* state;
    };
    for (const Case c : {Case{true, "Run"}, Case{false, "Idel"}}) {
        NinjaWorld w;
        if (c.stickHeld) w.Push(kUp, 10);
        w.player().PlayerBeBurt(1);
        w.StepSeconds(0.5);
        EXPECT_TRUE(InState(w.animator(), "BeHurt")) << c.state;
        w.StepSeconds(0.3);
        EXPECT_TRUE(InState(w.animator(), c.state)) << c.state;
    }
}

// Slow motion makes the two clocks run apart, which shows the one the delay is counted on.
TEST(PlayerDamage, TheRestartPanelComesOneAndAHalfSecondsOfGameTimeAfterDeath) {
    NinjaWorld w;
    w.player().health = 1;
    w.player().PlayerBeBurt(1);
    GameManager::Instance()->BulletTime();  // slow motion stretches game time against real time
    ASSERT_TRUE(w.StepUntil([&] { return !w.Events("panel_shown").empty(); }, 4.0));
    const std::string died = w.Events("player_died")[0];
    const std::string shown = w.Events("panel_shown")[0];
    EXPECT_NE(shown.find("\"panel\":\"restart\""), std::string::npos);
    const double gameTime = NinjaWorld::Field(shown, "t") - NinjaWorld::Field(died, "t");
    EXPECT_GE(gameTime, 1.5 - 1e-3);
    // The panel can come only on a frame, so it may be up to one frame of 1/60 s late.
    EXPECT_LT(gameTime, 1.5 + 1.0 / 60.0 + 1e-3);
    // Makes sure that the slow motion really took hold; with both clocks running alike, the checks
    // above could not tell them apart.
    EXPECT_GT(NinjaWorld::Field(shown, "rt") - NinjaWorld::Field(died, "rt"), gameTime + 0.2) << "in game time";
}

// Follows the victory in order: controls off at the line, the walk, confetti and cheer at the end
// point, then the panel 5.5 s after the line was entered.
TEST(PlayerVictory, TheFinishLineStartsTheWalkToTheEndPointAndTheCheerThenTheNextLevelPanel) {
    NinjaWorld w;
    WinTheYard(w);
    PlayerController& p = w.player();
    const double entered = NinjaWorld::Field(w.Events("finish_entered")[0], "t");
    EXPECT_TRUE(p.isWinning());
    EXPECT_FALSE(p.m_CharacterController->enabled());
    EXPECT_FALSE(p.m_JoyStick->enabled());
    EXPECT_FALSE(p.m_LineRenderer->gameObject().activeSelf());
    w.Step(2);
    EXPECT_TRUE(w.animator().GetBool(NameCode::Ani_Run)) << "it walks";
    // Letting go of the stick normally throws a dart, so switching the stick off must not pass for
    // letting go.
    EXPECT_TRUE(w.Events("dart_thrown").empty()) << "the stick taken away throws nothing";
    FinishLine* finish = w.scene().levelManager->CurrentLevel()->GetComponentInChildren<FinishLine>();
    ASSERT_NE(finish, nullptr);
    ASSERT_FALSE(finish->particles.empty());
    // Still off during the walk, so that finding it on after 1.1 s ties it to the arrival.
    EXPECT_FALSE(finish->particles[0]->isPlaying());
    w.StepSeconds(1.1);
    EXPECT_TRUE(finish->particles[0]->isPlaying()) << "the finish line's confetti on arrival";
    const Vector3 at = w.ninja().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.z, 18.0f, 1e-3f) << "on the level's end point";
    EXPECT_FALSE(w.animator().GetBool(NameCode::Ani_Run));
    EXPECT_TRUE(w.animator().GetBool(NameCode::Ani_Cheer));
    w.StepSeconds(0.5);
    EXPECT_TRUE(InState(w.animator(), "Cheer"));
    EXPECT_NEAR(w.ninja().forward().z, -1.0f, 1e-3f) << "turned back toward the victory camera";
    EXPECT_EQ(p.playerState, PlayerState::Idel) << "the victory leaves the state alone";

    ASSERT_TRUE(w.StepUntil([&] { return !w.Events("panel_shown").empty(); }, 6.0));
    const std::string shown = w.Events("panel_shown")[0];
    EXPECT_NE(shown.find("\"panel\":\"next\""), std::string::npos);
    const double after = NinjaWorld::Field(shown, "t") - entered;
    EXPECT_GE(after, 5.5 - 1e-3);
    // The delay is made of steps that each wait for a frame, so two frames of lateness are
    // allowed.
    EXPECT_LT(after, 5.5 + 2.0 / 60.0);
    EXPECT_FALSE(p.m_CharacterController->enabled()) << "the controls stay off until the next level";
}

// With a dart out, a tap would normally send the ninja to it. During the victory walk it must be
// ignored, or the ninja would leave its path and get its controls back.
TEST(PlayerVictory, ATapDuringTheWalkNeitherStopsItNorHandsTheControlsBack) {
    NinjaWorld w;
    WinTheYard(w);
    // A dart is still out when the ninja reaches the line.
    Dart_Player& dart = *w.context().Instantiate(NameCode::PoolDart_Player).GetComponent<Dart_Player>();
    dart.transform().SetPosition({3.0f, 1.0f, 10.0f});
    w.player().m_dart = dart;
    // WinTheYard leaves the stick pushed; it is lifted first so that the tap is a touch of its
    // own.
    w.Up(NinjaWorld::kStick);
    w.Step();
    w.Tap({270.0f, 500.0f});
    EXPECT_TRUE(w.Events("teleport").empty());
    w.StepSeconds(1.2);
    EXPECT_NEAR(w.ninja().position().z, 18.0f, 1e-3f) << "the walk went on to the end point";
    EXPECT_FALSE(w.player().m_CharacterController->enabled());
    EXPECT_FALSE(w.player().m_LineRenderer->gameObject().activeSelf());
}

// Piles up what an old level can leave behind (a dart, a dash under way, death with its material
// and switched-off controls) and expects the restart to undo all of it.
TEST(PlayerLevelStart, ARestartPutsTheNinjaBackOnItsStartReadyToPlay) {
    NinjaWorld w;
    PlayerController& p = w.player();
    // Dead, with a dart lying against a wall of the old level and a dash toward it under way.
    w.Push(kUp, 20);
    Dart_Player* dart = w.LetGoAndThrow();
    ASSERT_NE(dart, nullptr);
    w.StepSeconds(0.2);
    w.Down({270.0f, 600.0f});  // the dash starts
    w.Step();
    // Without a dash really running here, the later check that none is left would prove nothing.
    ASSERT_TRUE(engine::IsTweening(w.ninja()));
    p.health = 1;
    p.PlayerBeBurt(1);
    w.Up({270.0f, 600.0f});
    w.scene().levelManager->ReStartLevel();

    // Read without a step in between: the restart has to reset these at once, within its own call.
    EXPECT_EQ(p.health, 3);
    EXPECT_EQ(p.playerState, PlayerState::Idel);
    EXPECT_FALSE(engine::IsTweening(w.ninja())) << "no dash of the old level carries the ninja off its start";
    EXPECT_FALSE(p.m_dart) << "the old level's dart is put away";
    EXPECT_FALSE(dart->gameObject().activeSelf());
    // Gives leftovers of the dash time to show; any that survived would move the ninja off x = 0,
    // z = -15.
    w.Step(20);
    EXPECT_NEAR(w.ninja().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(w.ninja().position().z, -15.0f, 1e-4f);
    EXPECT_NEAR(w.ninja().forward().z, 1.0f, 1e-4f);
    for (const engine::Material* m : BodyMaterials(w.ninja())) EXPECT_EQ(m, p.mat_PlayerIdel.get());
    EXPECT_TRUE(p.m_CharacterController->enabled());
    EXPECT_TRUE(p.m_JoyStick->enabled());
    EXPECT_EQ(p.m_JoyStick->speed, 5.0f);
    EXPECT_TRUE(p.m_LineRenderer->gameObject().activeSelf());
    EXPECT_TRUE(InState(w.animator(), "Idel"));
    w.Push(kUp, 30);
    // At least 1 m from the start at z = -15, which takes 0.2 s at 5 m/s, so the stick really
    // drives the ninja again.
    EXPECT_GT(w.ninja().position().z, -14.0f) << "the stick walks it again";
}
