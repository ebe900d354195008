/*
 * Drives a small character rig through fixed frames of 1/64 s and compares state names, transforms
 * and warnings with values worked out by hand. Parameters and fades are set between steps and
 * their effect is looked for after a later Step, while a controller swap is read back at once.
 * Clip lengths and fade times are chosen to end exactly on a frame, so that one step before the
 * end and the end itself can be told apart. The last test needs no world: it checks what the
 * controller refuses while it is being put together.
 */
#include <gtest/gtest.h>

#include <limits>

#include "anim_rig.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "support/test_world.h"

using anim_test::Character;
using anim_test::HoldClip;
using anim_test::NinjaRig;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so frame boundaries fall on exact times

}  // namespace

TEST(Animator, AnimatesDescendantsByPathAndLoops) {
    TestWorld world(kFrame);
    auto clip = std::make_shared<engine::AnimationClip>("Idel", 1.0f, true);
    clip->AddPositionKey("Body/Arm", 0.0f, {0, 0, 0});
    clip->AddPositionKey("Body/Arm", 1.0f, {0, 0, 4});
    // The empty path means the object that carries the animator, so this key scales the ninja
    // itself.
    clip->AddScaleKey("", 0.0f, {2, 2, 2});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idel", clip);
    Character ninja(world.context(), controller);
    // Created after the Character but before the first step, and animated without a Rebind: the
    // clip's paths are resolved no earlier than that step.
    engine::Transform& arm = world.Create("Arm", &*ninja.body).transform();

    // 32 frames are 0.5 s, half of the 1 s clip, which puts the arm half way from 0 to 4. 64
    // frames later normalizedTime is 1.5: its whole part counts finished passes and only the
    // fraction picks the pose.
    world.Step(32);
    EXPECT_EQ(arm.localPosition(), (Vector3{0, 0, 2}));
    EXPECT_EQ(ninja.object->transform().localScale(), (Vector3{2, 2, 2}));
    EXPECT_FLOAT_EQ(ninja.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f);
    world.Step(64);  // one pass later: the same pose
    EXPECT_EQ(arm.localPosition(), (Vector3{0, 0, 2}));
    EXPECT_FLOAT_EQ(ninja.animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.5f);
}

TEST(Animator, NonLoopingClipHoldsItsLastPose) {
    TestWorld world(kFrame);
    auto clip = std::make_shared<engine::AnimationClip>("Death", 0.5f, false);
    clip->AddPositionKey("Body", 0.0f, {0, 0, 0});
    clip->AddPositionKey("Body", 0.5f, {0, -1, 0});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Death", clip);
    Character ninja(world.context(), controller);

    // 64 frames are 1 s, twice the 0.5 s clip. The pose stays on the last key while normalizedTime
    // runs on to 2, so code that waits for the end of such a clip has to test for 1 or more, not
    // for equality.
    world.Step(64);
    EXPECT_EQ(ninja.body->localPosition(), (Vector3{0, -1, 0}));
    EXPECT_FLOAT_EQ(ninja.animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f);
}

TEST(Animator, AMissingPathIsLoggedAndRebindFindsItLater) {
    TestWorld world(kFrame);
    engine::LogCapture capture;
    auto clip = HoldClip("Idel", 1.0f, true, "Body/Arm", {0, 3, 0});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idel", clip);
    Character ninja(world.context(), controller);

    // The first step resolves the paths and reports the one it cannot find. The miss is
    // remembered: an arm that appears afterwards stays where it is until Rebind looks the paths up
    // again.
    world.Step();
    EXPECT_TRUE(capture.Contains("Animator on 'Ninja': clip 'Idel' animates 'Body/Arm', which is not below it"));
    engine::Transform& arm = world.Create("Arm", &*ninja.body).transform();
    world.Step();
    EXPECT_EQ(arm.localPosition(), Vector3::zero);  // bindings are kept until rebound
    ninja.animator->Rebind();
    world.Step();
    EXPECT_EQ(arm.localPosition(), (Vector3{0, 3, 0}));
}

TEST(Animator, BoolsDriveTransitionsBothWays) {
    TestWorld world(kFrame);
    NinjaRig rig;
    Character ninja(world.context(), rig.controller);
    world.Step();
    EXPECT_EQ(ninja.state(), "Idel");
    EXPECT_EQ(ninja.body->localPosition(), (Vector3{0, 1, 0}));

    ninja.animator->SetBool("Run", true);
    EXPECT_TRUE(ninja.animator->GetBool("Run"));
    // The same step takes the transition and applies the new pose, so the body is already at Run's
    // position and does not show Idel for one frame more.
    world.Step();
    EXPECT_EQ(ninja.state(), "Run");
    EXPECT_EQ(ninja.body->localPosition(), (Vector3{0, 1, 2}));
    world.Step(10);
    EXPECT_EQ(ninja.state(), "Run");  // the bool stays on: no transition consumes it

    ninja.animator->SetBool("Run", false);
    world.Step();
    EXPECT_EQ(ninja.state(), "Idel");
}

TEST(Animator, ATriggerFiresOneTransitionAndIsConsumed) {
    TestWorld world(kFrame);
    NinjaRig rig;
    Character ninja(world.context(), rig.controller);
    world.Step();

    ninja.animator->SetTrigger("BeHurt");
    ninja.animator->SetTrigger("BeHurt");  // setting it twice is still one trigger
    world.Step();
    EXPECT_EQ(ninja.state(), "BeHurt");
    ninja.animator->SetTrigger("BeIdel");
    world.Step();
    EXPECT_EQ(ninja.state(), "Idel");
    // Were the two SetTrigger calls counted, one would be left over and would send Idel to BeHurt
    // again during these frames.
    for (int frame = 0; frame < 30; ++frame) {  // the hurt trigger was used up by the first transition
        world.Step();
        ASSERT_EQ(ninja.state(), "Idel") << frame;
    }
}

TEST(Animator, AResetTriggerFiresNothing) {
    TestWorld world(kFrame);
    NinjaRig rig;
    Character ninja(world.context(), rig.controller);
    world.Step();

    ninja.animator->SetTrigger("BeRun");  // no transition from Idel waits for it: it stays set...
    world.Step();
    EXPECT_EQ(ninja.state(), "Idel");
    ninja.animator->ResetTrigger("BeRun");  // ...until reset
    ninja.animator->SetTrigger("BeHurt");
    // Several frames, so that a BeRun that had survived the reset would have time to carry the
    // ninja on from BeHurt.
    world.Step(5);
    EXPECT_EQ(ninja.state(), "BeHurt");
}

TEST(Animator, AnExitTimeTransitionWaitsForTheEndOfTheClip) {
    TestWorld world(kFrame);
    NinjaRig rig;
    Character ninja(world.context(), rig.controller);
    ninja.animator->SetBool("Attack", true);
    // Attack is entered at the end of this step at clip time 0, so the 32 frames of its clip are
    // counted from the next one. With the bool cleared straight after, the state still has to last
    // until the 32nd of them.
    world.Step();
    ASSERT_EQ(ninja.state(), "Attack");
    ninja.animator->SetBool("Attack", false);

    world.Step(31);  // 31/64 s of the 0.5 s clip
    EXPECT_EQ(ninja.state(), "Attack");
    world.Step();
    EXPECT_EQ(ninja.state(), "Idel");
}

namespace {

// A fade is given as a share of the state being left, measured in playing time: frames =
// normalizedDuration * sourceLength / sourceSpeed * 64. A quarter of a 1 s clip at speed 2 is
// 0.125 s, or 8 frames. Keep frames even, since the test stops half way.
struct CrossFadeCase {
    float sourceLength;
    float sourceSpeed;
    float normalizedDuration;
    int frames;  // frames of 1/64 s the fade lasts
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CrossFadeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CrossFadeCase& c, std::ostream* os) {
    *os << c.normalizedDuration << " of a " << c.sourceLength << " s clip at speed " << c.sourceSpeed;
}

class AnimatorCrossFade : public testing::TestWithParam<CrossFadeCase> {};

}  // namespace

TEST_P(AnimatorCrossFade, LastsItsShareOfTheSourceStateAndBlendsLinearly) {
    const CrossFadeCase c = GetParam();
    TestWorld world(kFrame);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Idel", HoldClip("Idel", c.sourceLength, true, "Body", {0, 0, 0}), c.sourceSpeed);
    controller->AddState("Death", HoldClip("Death", 1.0f, false, "Body", {0, 8, 0}));
    Character ninja(world.context(), controller);
    world.Step();

    ninja.animator->CrossFade("Death", c.normalizedDuration);
    // For 16 frames: 8 bring the blend to one half and y from 0 to 4, 7 more leave the fade one
    // frame short, and the last single step ends it.
    world.Step(c.frames / 2);
    EXPECT_TRUE(ninja.animator->IsInTransition());
    EXPECT_EQ(ninja.state(), "Idel");  // the state being left stays current during the fade
    EXPECT_TRUE(ninja.animator->GetNextAnimatorStateInfo().IsName("Death"));
    EXPECT_NEAR(ninja.body->localPosition().y, 4.0f, 1e-4f);
    world.Step(c.frames / 2 - 1);
    EXPECT_TRUE(ninja.animator->IsInTransition());
    world.Step();
    EXPECT_FALSE(ninja.animator->IsInTransition());
    EXPECT_EQ(ninja.state(), "Death");
    // Compared exactly, unlike the blend above: once the fade is over, nothing of Idel is mixed
    // in.
    EXPECT_EQ(ninja.body->localPosition(), (Vector3{0, 8, 0}));
}

INSTANTIATE_TEST_SUITE_P(Durations, AnimatorCrossFade,
                         testing::Values(CrossFadeCase{1.0f, 1.0f, 0.25f, 16}, CrossFadeCase{2.0f, 1.0f, 0.25f, 32},
                                         CrossFadeCase{1.0f, 2.0f, 0.25f, 8}, CrossFadeCase{0.5f, 1.0f, 0.5f, 16}),
                         [](const auto& p) {
                             // The index keeps the names unique, as GoogleTest demands: two cases
                             // last 16 frames and become 16Frames0 and 16Frames3.
                             return std::to_string(p.param.frames) + "Frames" + std::to_string(p.index);
                         });

TEST(Animator, PartsOnlyTheStateBeingLeftMovesAreAtRestWhenTheFadeEnds) {
    TestWorld world(kFrame);
    auto controller = std::make_shared<engine::AnimatorController>();
    auto attack = HoldClip("Attack", 1.0f, true, "Body", {0, 0, 0});
    attack->AddPositionKey("Body/Arm", 0.0f, {0, 4, 0});
    attack->AddPositionKey("Body/Arm", 1.0f, {0, 4, 0});
    controller->AddState("Attack", attack);
    controller->AddState("Idel", HoldClip("Idel", 1.0f, true, "Body", {0, 2, 0}));
    Character ninja(world.context(), controller);
    engine::Transform& arm = world.Create("Arm", &*ninja.body).transform();
    arm.SetLocalPosition({1, 0, 0});  // its rest pose
    // Called before the first step, while the arm still stands at (1, 0, 0), so that this is what
    // the animator keeps as its rest pose.
    ninja.animator->Rebind();
    world.Step();
    ASSERT_EQ(arm.localPosition(), (Vector3{0, 4, 0}));

    // Idel has no curve for the arm, so the arm fades towards its rest pose instead. The fade
    // lasts 16 frames; after 8 the arm is half way from (0, 4, 0) to (1, 0, 0), at (0.5, 2, 0).
    ninja.animator->CrossFade("Idel", 0.25f);
    world.Step(8);
    EXPECT_NEAR(arm.localPosition().x, 0.5f, 1e-4f);  // half way back to rest
    EXPECT_NEAR(arm.localPosition().y, 2.0f, 1e-4f);
    world.Step(8);
    ASSERT_FALSE(ninja.animator->IsInTransition());
    EXPECT_EQ(arm.localPosition(), (Vector3{1, 0, 0}));
    EXPECT_EQ(ninja.body->localPosition(), (Vector3{0, 2, 0}));
}

TEST(Animator, SwappingTheControllerMidAnimationKeepsTheRestPose) {
    TestWorld world(kFrame);
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Attack", HoldClip("Attack", 1.0f, true, "Body/Arm", {0, 4, 0}));
    controller->AddState("Idel", HoldClip("Idel", 1.0f, true, "Body", {0, 2, 0}));
    auto other = std::make_shared<engine::AnimatorController>();
    other->AddState("Run", HoldClip("Run", 1.0f, true, "Body", {0, 3, 0}));
    Character ninja(world.context(), controller);
    engine::Transform& arm = world.Create("Arm", &*ninja.body).transform();
    arm.SetLocalPosition({1, 0, 0});
    ninja.animator->Rebind();
    world.Step();
    ASSERT_EQ(arm.localPosition(), (Vector3{0, 4, 0}));

    // The danger in each swap is that the raised arm at (0, 4, 0) is taken for a new rest pose.
    // The animator has to remember (1, 0, 0) through having no controller, through one without a
    // curve for the arm, and through the later Rebind.
    ninja.animator->SetController(nullptr);  // a level restart, while the arm is raised
    ninja.animator->SetController(controller);
    world.Step();
    ninja.animator->SetController(other);  // and through a controller that does not move the arm
    world.Step();
    ninja.animator->SetController(controller);
    ninja.animator->Rebind();
    world.Step();
    // Fading to a state that leaves the arm alone is what brings the remembered rest pose into
    // view: after the 16 frames of the fade the arm would stand at (0, 4, 0) if it had been
    // overwritten.
    ninja.animator->CrossFade("Idel", 0.25f);
    world.Step(16);
    ASSERT_FALSE(ninja.animator->IsInTransition());
    EXPECT_EQ(arm.localPosition(), (Vector3{1, 0, 0}));
}

TEST(Animator, ACrossFadeOfNoFiniteLengthSwitchesAtOnce) {
    // Neither value can be counted up to: comparisons with NaN are false, and an infinite fade has
    // no end. Both must therefore be caught before the fade starts, or the ninja would hang
    // between two states.
    for (const float length : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        TestWorld world(kFrame);
        engine::LogCapture capture;
        NinjaRig rig;
        Character ninja(world.context(), rig.controller);
        world.Step();
        ninja.animator->CrossFade("Death", length);
        world.Step();
        EXPECT_FALSE(ninja.animator->IsInTransition()) << length;
        EXPECT_EQ(ninja.state(), "Death") << length;
        // The whole list is compared, so the warning has to come exactly once and no other may
        // join it.
        EXPECT_EQ(capture.Lines(engine::LogLevel::Warning),
                  std::vector<std::string>{
                      "Animator on 'Ninja': a cross-fade of no finite length to state 'Death' switches at once"})
            << length;
    }
}

TEST(Animator, ATransitionDurationCanBeInSeconds) {
    TestWorld world(kFrame);
    NinjaRig rig;
    // 0.125 s is 8 frames. They are counted from the frame after the one that takes the
    // transition: 7 leave it running and the 8th completes it.
    rig.idelToRun->duration = 0.125f;
    rig.idelToRun->fixedDuration = true;
    Character ninja(world.context(), rig.controller);
    ninja.animator->SetBool("Run", true);
    world.Step();  // the transition is taken at the end of this frame's evaluation
    world.Step(7);
    EXPECT_TRUE(ninja.animator->IsInTransition());
    world.Step();
    EXPECT_EQ(ninja.state(), "Run");
}

TEST(Animator, SwappingTheControllerOutAndBackResetsStateAndParameters) {
    TestWorld world(kFrame);
    NinjaRig rig;
    // Starts out true, so that a reset to the controller's own defaults can be told from one that
    // clears every bool to false.
    rig.controller->AddBool("Defense", true);
    Character ninja(world.context(), rig.controller);
    ninja.animator->SetBool("Run", true);
    ninja.animator->SetBool("Defense", false);
    world.Step(10);
    ASSERT_EQ(ninja.state(), "Run");

    ninja.animator->SetController(rig.controller);  // the same controller again: nothing changes
    EXPECT_EQ(ninja.state(), "Run");
    EXPECT_TRUE(ninja.animator->GetBool("Run"));

    // Going through no controller is what forces the reset; setting the same one again above kept
    // state and parameters. The entry state and the defaults are in place as soon as SetController
    // returns, before a step is run.
    ninja.animator->SetController(nullptr);
    EXPECT_FALSE(ninja.animator->GetCurrentAnimatorStateInfo().IsValid());
    ninja.animator->SetController(rig.controller);
    EXPECT_EQ(ninja.state(), "Idel");
    EXPECT_FLOAT_EQ(ninja.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_FALSE(ninja.animator->GetBool("Run"));
    EXPECT_TRUE(ninja.animator->GetBool("Defense"));
    world.Step();
    EXPECT_EQ(ninja.state(), "Idel");
}

TEST(Animator, SlowMotionSlowsPlayback) {
    TestWorld world(kFrame);
    NinjaRig rig;
    Character ninja(world.context(), rig.controller);
    world.context().time().SetTimeScale(0.5f);
    // 32 frames at half time are 0.25 s of the 1 s clip. The animator's speed multiplies the time
    // scale, so at speed 2 the next 32 frames add 0.5 s and give 0.75.
    world.Step(32);
    EXPECT_FLOAT_EQ(ninja.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.25f);
    ninja.animator->SetSpeed(2.0f);
    world.Step(32);
    EXPECT_FLOAT_EQ(ninja.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f);
}

TEST(Animator, DisabledOrInactiveAnimatorsStandStill) {
    TestWorld world(kFrame);
    NinjaRig rig;
    Character ninja(world.context(), rig.controller);
    world.Step(8);
    ninja.animator->SetEnabled(false);
    world.Step(8);
    ninja.animator->SetEnabled(true);
    ninja.object->SetActive(false);
    world.Step(8);
    ninja.object->SetActive(true);
    // Only the first 8 of the 24 frames count, 8/64 = 0.125: playback resumes where it stopped,
    // without a restart and without catching up.
    EXPECT_FLOAT_EQ(ninja.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.125f);
    // Being switched off and on, by component or by object, must leave the animator registered
    // exactly once, or it would be advanced twice per frame or not at all.
    EXPECT_EQ(world.context().Service<engine::AnimatorSystem>().animatorCount(), 1u);
}

TEST(Animator, BadNamesAreLoggedAndChangeNothing) {
    TestWorld world(kFrame);
    engine::LogCapture capture;
    NinjaRig rig;
    Character ninja(world.context(), rig.controller);
    world.Step();

    // Names are case-sensitive, and a parameter keeps the kind it was added with: a bool cannot be
    // fired as a trigger, nor a trigger held as a bool.
    ninja.animator->SetBool("run", true);
    ninja.animator->SetTrigger("Run");
    ninja.animator->SetBool("BeHurt", true);
    ninja.animator->CrossFade("Dead", 0.1f);
    world.Step(3);
    EXPECT_EQ(ninja.state(), "Idel");
    EXPECT_FALSE(ninja.animator->GetBool("Run"));
    // One line per bad call, in call order, although three frames have run since: the mistake is
    // reported by the call and not again in later frames.
    EXPECT_EQ(capture.Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{"Animator on 'Ninja': no parameter 'run'",
                                        "Animator on 'Ninja': parameter 'Run' is a bool, not a trigger",
                                        "Animator on 'Ninja': parameter 'BeHurt' is a trigger, not a bool",
                                        "Animator on 'Ninja': no state 'Dead'"}));

    ninja.animator->SetController(nullptr);
    ninja.animator->SetBool("Run", true);
    world.Step();
    EXPECT_TRUE(capture.Contains("Animator on 'Ninja' runs no controller"));
}

TEST(AnimatorController, AuthoringMistakesThrow) {
    NinjaRig rig;
    EXPECT_THROW(rig.controller->AddBool("Run"), engine::DuplicateKeyError);
    // The taken name is reported even though the clip is null.
    EXPECT_THROW(rig.controller->AddState("Idel", nullptr), engine::DuplicateKeyError);
    EXPECT_THROW(rig.controller->AddTransition("Idel", "Fly"), engine::MissingKeyError);
    EXPECT_THROW(rig.controller->AddAnyStateTransition("Death", {{"Dead", engine::AnimatorConditionMode::If}}),
                 engine::MissingKeyError);
    // Each clip is listed once, in the order of the states that play it.
    rig.controller->AddState("Idel2", rig.idel);
    // Idel2 plays a clip that is already listed, so there are still five. The refused AddState
    // above has not left its null clip behind either.
    ASSERT_EQ(rig.controller->clips().size(), 5u);
    EXPECT_EQ(rig.controller->clips()[0], rig.idel);
    EXPECT_EQ(rig.controller->clips()[4], rig.death);
}
