/*
 * Steps a test world frame by frame and checks when the two BaseBehaviour timers call back.
 * DelayToInvoke returns a routine that does nothing until a behaviour starts it, and it ends when
 * that behaviour's object is deactivated. TweenForDelay starts by itself and goes on after its
 * object is destroyed. Both measure scaled time, so callbacks record the scaled or unscaled clock
 * for comparison with the expected moments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base_behaviour.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class Holder : public BaseBehaviour {};

}  // namespace

TEST(BaseBehaviour, DelayToInvokeWaitsScaledSecondsOnTheBehaviourItIsStartedOn) {
    TestWorld world(0.1);
    world.context().time().SetTimeScale(0.5f);
    auto& holder = world.Create("Holder").AddComponent<Holder>();
    int calls = 0;
    double calledAt = -1;
    engine::Routine delayed = BaseBehaviour::DelayToInvoke(
        [&] {
            ++calls;
            calledAt = world.context().time().unscaledTimeAsDouble();
        },
        0.5f);
    // Five frames of 0.1 s pass before the start, so the wait begins at 0.5 real seconds. Half a
    // scaled second at scale 0.5 takes 1.0 real second, which puts the call at 1.5.
    world.Step(5);
    EXPECT_EQ(calls, 0) << "nothing runs until it is started";

    holder.StartCoroutine(std::move(delayed));
    world.Step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 0.5 + 1.0, 1e-6) << "half a scaled second at half speed";

    holder.StartCoroutine(BaseBehaviour::DelayToInvoke({}, 0.1f));  // no action: waits, then does nothing
    world.Step(5);
    EXPECT_EQ(calls, 1);
}

TEST(BaseBehaviour, DelayToInvokeStopsWithItsObject) {
    TestWorld world(0.1);
    auto& holder = world.Create("Holder").AddComponent<Holder>();
    int calls = 0;
    holder.StartCoroutine(BaseBehaviour::DelayToInvoke([&] { ++calls; }, 0.3f));
    world.Step(1);
    // One frame of 0.1 s has gone by, so the 0.3 s wait is still under way here. Reactivating must
    // not resume it, and the ten frames that follow are more than the rest of the wait.
    holder.gameObject().SetActive(false);
    holder.gameObject().SetActive(true);
    world.Step(10);
    EXPECT_EQ(calls, 0);
}

TEST(BaseBehaviour, TweenForDelayRepeatsOnScaledTime) {
    // Half a second is 30 frames at 1/60 and 5 frames at 0.1, so the due times fall on frame ends
    // and a tight tolerance holds.
    for (double frame : {1.0 / 60.0, 0.1}) {
        for (float scale : {1.0f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << ", time scale " << scale);
            TestWorld world(frame);
            world.context().time().SetTimeScale(scale);
            auto& holder = world.Create("Holder").AddComponent<Holder>();
            std::vector<double> scaled;
            std::vector<double> real;
            auto& time = world.context().time();
            holder.TweenForDelay(0.5f, 3, [&] {
                scaled.push_back(time.timeAsDouble());
                real.push_back(time.unscaledTimeAsDouble());
            });
            // Long enough to show a fourth call, which at half speed would come after 4 real
            // seconds.
            world.StepSeconds(5.0);
            ASSERT_EQ(scaled.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i) {
                const double at = 0.5 * static_cast<double>(i + 1);
                EXPECT_NEAR(scaled[i], at, 1e-6);
                EXPECT_NEAR(real[i], at / scale, 1e-6) << "slow motion stretches the timer";
            }
        }
    }
}

TEST(BaseBehaviour, TweenForDelayLoopCountsZeroMeansOnceNegativeMeansForever) {
    for (double frame : {1.0 / 60.0, 0.1}) {
        SCOPED_TRACE(frame);
        TestWorld world(frame);
        auto& holder = world.Create("Holder").AddComponent<Holder>();
        int once = 0;
        std::vector<double> forever;
        holder.TweenForDelay(1.0f, 0, [&] { ++once; });
        holder.TweenForDelay(1.0f, -1, [&] { forever.push_back(world.context().time().timeAsDouble()); });
        world.StepSeconds(10.0);
        EXPECT_EQ(once, 1);
        ASSERT_EQ(forever.size(), 10u);
        for (std::size_t i = 0; i < forever.size(); ++i) EXPECT_NEAR(forever[i], static_cast<double>(i + 1), 1e-6);
        world.StepSeconds(10.0);
        EXPECT_EQ(forever.size(), 20u);
    }
}

TEST(BaseBehaviour, TweenForDelayOutlivesTheBehaviourThatStartedIt) {
    TestWorld world(0.1);
    auto& holder = world.Create("Holder").AddComponent<Holder>();
    int calls = 0;
    holder.TweenForDelay(0.5f, 4, [&] { ++calls; });
    // The first call has run by now; the remaining three are due at 1.0, 1.5 and 2.0 s, after the
    // object is gone.
    world.StepSeconds(0.5);
    engine::Destroy(holder.gameObject());
    world.StepSeconds(2.0);
    EXPECT_EQ(calls, 4);
}

TEST(BaseBehaviour, TweenForDelayTestFormLogsYeahAfterItsDelay) {
    struct Case {
        int loops;
        int lines;  // after the delay and five more frames
    };
    // This form waits once and then logs on successive frames. With -1 that is one line at the
    // fifth frame plus five more, 6 in all; 2 stops at two lines and 0 counts as one.
    for (const Case c : {Case{2, 2}, Case{0, 1}, Case{-1, 6}}) {
        TestWorld world(0.1);
        engine::LogCapture log;
        auto& holder = world.Create("Holder").AddComponent<Holder>();
        int loops = c.loops;
        holder.TweenForDelay(0.5f, loops);
        loops = 100;  // read once, when called
        world.Step(4);
        EXPECT_TRUE(log.Lines().empty()) << c.loops;
        world.Step(1);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"yeah"}) << c.loops << ": the first after 0.5 s";
        world.Step(5);
        EXPECT_EQ(log.Lines(), std::vector<std::string>(static_cast<std::size_t>(c.lines), "yeah")) << c.loops;
    }
}
