/*
 * Checks the wrappers that drive a character's animator, and the receiver that turns animation
 * events into actions. A Character supplies the wrapper, animator and receiver on a shared test
 * controller; tests call the wrapper, step the world and read the animator's state back. The
 * receiver is tested both by messages sent to its object and by an event placed in a clip. Missing
 * animators and unset actions are covered too, with log captures showing how much is reported.
 */
#include <gtest/gtest.h>

#include "character_rig.h"
#include "framework/ani_event_code.h"
#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "support/test_world.h"

using player_test::Character;
using player_test::CharacterContent;
using testing_support::TestWorld;

namespace {

class AnimationWrapper : public testing::Test {
protected:
    // One sixty-fourth of a second is exact in binary, so adding up frames brings no rounding
    // error and the transition tests can count frames precisely.
    TestWorld world{1.0 / 64.0};
    CharacterContent content;
};

}  // namespace

TEST_F(AnimationWrapper, SetsTheNamedBoolsOfTheFirstAnimatorBelowIt) {
    Character<EnemyAnimationController> enemy(world.context(), content.controller, "Enemy");
    // A second animator further down the hierarchy, which the wrapper must pass over in favour of
    // the one on the way to it.
    engine::GameObject& deeper = world.Create("Deeper", *enemy.model);
    deeper.AddComponent<engine::Animator>();
    enemy.root->AddComponent<EnemyAnimationController>();  // a second wrapper finds the same animator
    EXPECT_EQ(enemy.wrapper->m_Ani.Get(), enemy.animator);

    struct Case {
        const char* parameter;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(EnemyAnimationController&, bool);
    };
    const Case cases[] = {
        {"Run", [](EnemyAnimationController& w, bool v) { w.SetRun(v); }},
        {"Attack", [](EnemyAnimationController& w, bool v) { w.SetAttack(v); }},
        {"Cheer", [](EnemyAnimationController& w, bool v) { w.SetCheer(v); }},
        {"Defense", [](EnemyAnimationController& w, bool v) { w.SetDefense(v); }},
        {"Shoot", [](EnemyAnimationController& w, bool v) { w.SetShoot(v); }},
    };
    for (const Case& c : cases) {
        // Setting true and then false shows that the setter passes its argument on, and leaves the
        // parameter cleared for the next case.
        c.set(*enemy.wrapper, true);
        EXPECT_TRUE(enemy.animator->GetBool(c.parameter)) << c.parameter;
        EXPECT_TRUE(enemy.wrapper->GetAniBool(c.parameter)) << c.parameter;
        c.set(*enemy.wrapper, false);
        EXPECT_FALSE(enemy.wrapper->GetAniBool(c.parameter)) << c.parameter;
    }
}

TEST_F(AnimationWrapper, TheHurtTriggerPlaysTheHurtStateAndTheCurrentClipNamesOnlyThreeStates) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    world.Step();
    EXPECT_EQ(ninja.wrapper->GetCurrentClip(), NameCode::Ani_Idel);
    ninja.wrapper->OnBeHurt();
    world.Step();
    EXPECT_TRUE(ninja.animator->GetCurrentAnimatorStateInfo().IsName("BeHurt"));
    // An empty optional means that the state is not one of the named clips, not that nothing is
    // playing.
    EXPECT_EQ(ninja.wrapper->GetCurrentClip(), std::nullopt);
    ninja.wrapper->SetTrigger(NameCode::Ani_BeIdel);
    world.Step();
    EXPECT_EQ(ninja.wrapper->GetCurrentClip(), NameCode::Ani_Idel);

    const std::pair<const char*, std::optional<std::string_view>> states[] = {
        {"Run", NameCode::Ani_Run}, {"Attack", NameCode::Ani_Attack}, {"Death", std::nullopt}, {"Shoot", std::nullopt}};
    for (const auto& [state, clip] : states) {
        // No step follows, so the wrapper must report the new state as soon as Play returns.
        ninja.animator->Play(state);
        EXPECT_EQ(ninja.wrapper->GetCurrentClip(), clip) << state;
    }
}

TEST_F(AnimationWrapper, CrossFadeLengthsAreFractionsOfTheCurrentState) {
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    Character<EnemyAnimationController> enemy(world.context(), content.controller, "Enemy");
    world.Step();
    // Half of 1 s is 32 frames of 1/64 s. The length is a fraction of the state being left, so a
    // longer idle clip would stretch the fade and break the counts below.
    ninja.wrapper->AniCrossFade(NameCode::Ani_Death, 0.5f);  // half of the 1 s idle clip
    enemy.wrapper->ToFalling();                              // 0.02 of it: under two frames
    world.Step();
    EXPECT_TRUE(ninja.animator->IsInTransition());
    EXPECT_TRUE(enemy.animator->IsInTransition());
    // The enemy's fade lasts 0.02 s, or 1.28 frames: one frame is too short and the second
    // finishes it.
    world.Step();
    EXPECT_FALSE(enemy.animator->IsInTransition());
    EXPECT_TRUE(enemy.animator->GetCurrentAnimatorStateInfo().IsName("Falling"));
    // Together with the two steps above this makes 31 frames, about 0.484 s, just short of the 0.5
    // s fade. The next step reaches 32 and completes it.
    world.Step(29);
    EXPECT_TRUE(ninja.animator->IsInTransition());
    world.Step();
    EXPECT_TRUE(ninja.animator->GetCurrentAnimatorStateInfo().IsName("Death"));
}

TEST_F(AnimationWrapper, WithoutAnAnimatorEveryCallDoesNothingAndOneLineSaysWhy) {
    // Opened before the component is added, so a message logged at any point in its life is
    // caught.
    engine::LogCapture capture;
    engine::GameObject& statue = world.Create("Statue");
    auto& wrapper = statue.AddComponent<PlayerAnimationController>();
    wrapper.SetRun(true);
    wrapper.OnBeHurt();
    wrapper.AniCrossFade("Death", 0.1f);
    EXPECT_FALSE(wrapper.GetAniBool("Run"));
    EXPECT_EQ(wrapper.GetCurrentClip(), std::nullopt);
    // Comparing the whole list checks the count as well as the text: five calls on the wrapper
    // leave one line, not one each.
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"the animation controller on 'Statue' has no animator"});
}

TEST(AnimationEventReceiver, RoutesEachFunctionNameToItsOwnAction) {
    TestWorld world;
    engine::GameObject& model = world.Create("Model");
    auto& receiver = model.AddComponent<_AnimationEvent>();
    std::vector<std::string> calls;
    receiver.playerShootAction = [&] { calls.push_back("shoot"); };
    receiver.playerBeHurtFinishAction = [&] { calls.push_back("hurt"); };
    receiver.secondTypeEnemyAttackAction = [&] { calls.push_back("second"); };
    receiver.thirdTypeEnemyAttackAction = [&] { calls.push_back("third"); };
    receiver.fourthTypeEnemyBeHurtAction = [&] { calls.push_back("fourth"); };

    for (std::string_view name :
         {AniEventCode::PlayerShoot, AniEventCode::PlayerBeHurtFinish, AniEventCode::SecondTypeEnemyAttack,
          AniEventCode::ThirdTypeEnemyAttack, AniEventCode::FourthTypeEnemyBeHurtFinish})
        EXPECT_TRUE(model.SendMessage(name)) << name;
    // A name that matches no function makes SendMessage return false, and the list below shows
    // that no action ran for it.
    EXPECT_FALSE(model.SendMessage("playershoot"));
    // The entries must follow the order of sending, so two swapped routes fail as surely as a
    // missing one.
    EXPECT_EQ(calls, (std::vector<std::string>{"shoot", "hurt", "second", "third", "fourth"}));
}

TEST(AnimationEventReceiver, AnUnsetActionIgnoresItsEvent) {
    TestWorld world(1.0 / 64.0);
    CharacterContent content;
    engine::LogCapture capture;
    // At 64 frames a second the event falls 6.4 frames into the attack clip, so the 40 steps
    // below, 0.625 s in all, leave ample time to reach it.
    content.attack->AddEvent({0.1f, std::string(AniEventCode::PlayerShoot)});
    Character<PlayerAnimationController> ninja(world.context(), content.controller);
    ninja.wrapper->SetAttack(true);
    world.Step(40);
    // These direct calls reach the handlers without depending on clip timing. With no action set
    // they must return quietly and log nothing.
    ninja.receiver->PlayerShoot();
    ninja.receiver->FourthTypeEnemyBeHurtFinish();
    EXPECT_TRUE(capture.Lines().empty());
}
