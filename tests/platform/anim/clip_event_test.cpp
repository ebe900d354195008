/*
 * Plays clips that carry named events and checks in which frame, in what order and by whom each
 * message is received. A Character's log records the frame of each message, so the expectations
 * are lists of frame numbers counted from 1. An event belongs to the frame whose playback reaches
 * its time, which makes the start, the end and the loop point the delicate cases. The later tests
 * cover events during cross-fades, in scaled time, without a willing receiver, and with a receiver
 * that changes the animators while messages are being delivered.
 */
#include <gtest/gtest.h>

#include <limits>

#include "anim_rig.h"
#include "platform/anim/animator.h"
#include "platform/core/debug.h"
#include "support/test_world.h"

using anim_test::Character;
using anim_test::HoldClip;
using anim_test::MessageLog;
using anim_test::NinjaRig;
using testing_support::TestWorld;

namespace {

// A power of two, so 0.125 s is exactly 8 frames and the 0.5 s clips exactly 32; an event on a
// frame boundary then has one right answer.
constexpr double kFrame = 1.0 / 64.0;

// The state is named after the clip and, being the only one, is where the animator starts. The
// clip is shared with the caller, who can go on adding events to it.
std::shared_ptr<engine::AnimatorController> SingleState(std::shared_ptr<engine::AnimationClip> clip) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(clip->name(), clip);
    return controller;
}

// With a loop of 32 frames, an event at 0.125 s fires in frames 8 and 40. One at 0 fires in frame
// 1 and again in 32 and 64, the frames that reach the loop point, where one at 0.5 s fires too. An
// event at 0.6 s lies beyond the clip and never fires.
struct CrossingCase {
    bool looping;
    float time;
    std::vector<std::int64_t> frames;  // frames of 1/64 s, of a 0.5 s clip, in which the event fires
};

void PrintTo(const CrossingCase& c, std::ostream* os) { *os << (c.looping ? "looping, " : "once, ") << c.time << " s"; }

class ClipEventCrossing : public testing::TestWithParam<CrossingCase> {};

}  // namespace

TEST_P(ClipEventCrossing, FiresOncePerPassInTheFrameThatReachesItsTime) {
    const CrossingCase c = GetParam();
    TestWorld world(kFrame);
    auto clip = HoldClip("Attack", 0.5f, c.looping, "Body", {});
    clip->AddEvent({c.time, "PlayerShoot"});
    Character ninja(world.context(), SingleState(clip));
    // Long enough for both loop points, and short of frame 72, where an event at 0.125 s would
    // fire a third time.
    world.Step(70);
    EXPECT_EQ(ninja.log->FramesOf("PlayerShoot"), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Times, ClipEventCrossing,
                         testing::Values(CrossingCase{true, 0.0f, {1, 32, 64}}, CrossingCase{true, 0.125f, {8, 40}},
                                         CrossingCase{true, 0.5f, {32, 64}}, CrossingCase{false, 0.0f, {1}},
                                         CrossingCase{false, 0.125f, {8}}, CrossingCase{false, 0.5f, {32}},
                                         CrossingCase{false, 0.6f, {}}),
                         [](const auto& p) {
                             // Whole milliseconds, because GoogleTest does not accept a dot in a
                             // test name.
                             return std::string(p.param.looping ? "Looping" : "Once") + "At" +
                                    std::to_string(static_cast<int>(p.param.time * 1000)) + "ms";
                         });

TEST(ClipEvent, AnEventWithoutATimeIsRefusedAndTheOthersKeepTheirOrder) {
    TestWorld world(kFrame);
    engine::LogCapture capture;
    auto clip = HoldClip("Attack", 0.5f, false, "Body", {});
    clip->AddEvent({0.25f, "Late"});
    // NaN has no place in an order by time and could upset the sorting of its neighbours, so it
    // must be turned away when added. Late and Early are added in the wrong order to show that the
    // list is still sorted around it.
    clip->AddEvent({std::numeric_limits<float>::quiet_NaN(), "Never"});
    clip->AddEvent({0.125f, "Early"});
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(capture.Lines(engine::LogLevel::Warning),
              std::vector<std::string>{"clip 'Attack': the event 'Never' has no time (not a number) and is not added"});
    Character ninja(world.context(), SingleState(clip));
    world.Step(40);
    EXPECT_EQ(ninja.log->FramesOf("Early"), (std::vector<std::int64_t>{8}));
    EXPECT_EQ(ninja.log->FramesOf("Late"), (std::vector<std::int64_t>{16}));
}

TEST(ClipEvent, AnEventAddedToASharedClipFiresForEveryAnimatorOfIt) {
    TestWorld world(kFrame);
    NinjaRig rig;
    Character first(world.context(), rig.controller, "EnemyA");
    Character second(world.context(), rig.controller, "EnemyB");
    world.Step(3);

    // Added while both animators are already running the controller: they have to read the clip
    // itself, not a copy of its events made at the start.
    rig.attack->AddEvent({0.125f, "SecondTypeEnemyAttack"});
    first.animator->SetBool("Attack", true);
    second.animator->SetBool("Attack", true);
    // Frame 4 enters Attack at clip time 0, and 0.125 s is 8 frames more, hence frame 12 for both.
    world.Step(20);
    EXPECT_EQ(first.log->FramesOf("SecondTypeEnemyAttack"), (std::vector<std::int64_t>{12}));
    EXPECT_EQ(second.log->FramesOf("SecondTypeEnemyAttack"), (std::vector<std::int64_t>{12}));
}

TEST(ClipEvent, BothClipsFireDuringACrossFade) {
    TestWorld world(kFrame);
    auto controller = std::make_shared<engine::AnimatorController>();
    auto idel = HoldClip("Idel", 1.0f, true, "Body", {});
    auto death = HoldClip("Death", 1.0f, false, "Body", {});
    idel->AddEvent({0.5f, "Step"});
    death->AddEvent({0.0f, "Fall"});
    death->AddEvent({0.1f, "Land"});
    controller->AddState("Idel", idel);
    controller->AddState("Death", death);
    Character ninja(world.context(), controller);
    world.Step(16);

    // Death starts from 0 after frame 16, so Fall at its very start comes in frame 17. Land at 0.1
    // s is 6.4 frames in and is reached by the 7th, frame 23. Idel still fires its event at 0.5 s
    // in frame 32, in the middle of the fade.
    ninja.animator->CrossFade("Death", 0.5f);  // half a second, while the idle clip plays on
    world.Step(104);
    EXPECT_EQ(ninja.log->FramesOf("Step"), (std::vector<std::int64_t>{32}));  // not at 96: the fade ended at 48
    EXPECT_EQ(ninja.log->FramesOf("Fall"), (std::vector<std::int64_t>{17}));
    EXPECT_EQ(ninja.log->FramesOf("Land"), (std::vector<std::int64_t>{23}));
}

TEST(ClipEvent, DuringACrossFadeBothClipsFireInTheOrderPlaybackCrossedThem) {
    TestWorld world(kFrame);
    auto controller = std::make_shared<engine::AnimatorController>();
    auto idel = HoldClip("Idel", 1.0f, true, "Body", {});
    auto death = HoldClip("Death", 1.0f, false, "Body", {});
    idel->AddEvent({0.26f, "Step"});    // 0.64 of the way through the first frame of the fade
    death->AddEvent({0.0f, "Fall"});    // at its start
    death->AddEvent({0.015f, "Land"});  // 0.96 of the way through
    controller->AddState("Idel", idel);
    controller->AddState("Death", death);
    Character ninja(world.context(), controller);
    world.Step(16);

    // All three events fall into the one frame stepped next. Delivering one clip's events and then
    // the other's would put Step first or last; they have to be merged by how far into the frame
    // each was crossed.
    ninja.animator->CrossFade("Death", 0.5f);
    world.Step();
    std::vector<std::string> order;
    for (const auto& e : ninja.log->received) order.push_back(e.message);
    EXPECT_EQ(order, (std::vector<std::string>{"Fall", "Step", "Land"}));
}

namespace {

struct SlowMotionCase {
    float timeScale;
    std::int64_t frame;  // of 1/60 s
};

void PrintTo(const SlowMotionCase& c, std::ostream* os) { *os << "time scale " << c.timeScale; }

class ClipEventSlowMotion : public testing::TestWithParam<SlowMotionCase> {};

}  // namespace

TEST_P(ClipEventSlowMotion, AnEventWaitsForScaledTime) {
    const SlowMotionCase c = GetParam();
    // 1/60 has no exact binary form, so six frames need not add up to exactly 0.1 s. The event is
    // still expected in frame 6, not one later.
    TestWorld world;  // 1/60 s frames
    auto clip = HoldClip("Attack", 0.5f, false, "Body", {});
    clip->AddEvent({0.1f, "PlayerShoot"});
    Character ninja(world.context(), SingleState(clip));
    world.context().time().SetTimeScale(c.timeScale);
    world.Step(40);
    EXPECT_EQ(ninja.log->FramesOf("PlayerShoot"), (std::vector<std::int64_t>{c.frame}));
}

// At half speed the event 0.1 s into the clip comes 0.2 s into real time.
INSTANTIATE_TEST_SUITE_P(Scales, ClipEventSlowMotion,
                         testing::Values(SlowMotionCase{1.0f, 6}, SlowMotionCase{0.5f, 12}),
                         [](const auto& p) { return p.param.timeScale == 1.0f ? "Normal" : "Half"; });

namespace {

// Counts the messages it is offered and answers false, which means not handled.
class Deaf : public engine::Behaviour {
public:
    int heard = 0;

protected:
    bool OnMessage(std::string_view) override {
        ++heard;
        return false;
    }
};

}  // namespace

TEST(ClipEvent, AMessageNobodyHandlesIsIgnored) {
    TestWorld world(kFrame);
    engine::LogCapture capture;
    // The empty path animates the crate itself. A path to a child the crate does not have would
    // log a warning and spoil the check for an empty log.
    auto clip = HoldClip("Attack", 0.5f, true, "", {});
    clip->AddEvent({0.125f, "Nobody"});
    engine::GameObject& object = world.Create("Crate");
    object.AddComponent<engine::Animator>().SetController(SingleState(clip));
    Deaf& deaf = object.AddComponent<Deaf>();
    Deaf& disabled = object.AddComponent<Deaf>();
    disabled.SetEnabled(false);
    world.Step(70);
    // Offered in frames 8 and 40. The disabled twin is not asked at all, and a message without a
    // taker leaves no line in the log at any level.
    EXPECT_EQ(deaf.heard, 2);
    EXPECT_EQ(disabled.heard, 0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(ClipEvent, AReceiverMayDestroyOrDisableAnimatorsWhoseEventsAreQueued) {
    TestWorld world(kFrame);
    auto clip = HoldClip("Attack", 0.5f, true, "Body", {});
    clip->AddEvent({0.125f, "Hit"});
    auto controller = SingleState(clip);
    Character first(world.context(), controller, "EnemyA");
    Character second(world.context(), controller, "EnemyB");
    engine::GameObject& third = world.Create("EnemyC");
    third.AddComponent<engine::Animator>().SetController(controller);
    // Runs in frame 8, when all three animators have reached Hit. Taking away the first one's own
    // controller also ends its loop, so there is no second Hit in frame 40 and the third object is
    // not destroyed twice.
    first.log->onMessage = [&](std::string_view) {
        second.object->SetActive(false);  // its event of this frame is dropped
        engine::Destroy(third);
        first.animator->SetController(nullptr);
        // Sorted by time, this goes in front of Hit in the list being delivered from, so delivery
        // must not rely on positions or references into that list.
        clip->AddEvent({0.0f, "Late"});  // the clip changes under the frame's delivery
    };
    world.Step(70);
    EXPECT_EQ(first.log->FramesOf("Hit"), (std::vector<std::int64_t>{8}));
    EXPECT_TRUE(first.log->FramesOf("Late").empty());
    EXPECT_TRUE(second.log->received.empty());
}
