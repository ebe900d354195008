/*
 * Checks that a sequence plays its tweens, intervals, callbacks and nested sequences at the right
 * times and in the right order, forwards, looped and backwards. A test builds the sequence in a
 * TweenWorld of fixed frame length, steps that world, then reads the objects' values, call
 * counters or the events that Timeline gathered through callbacks. Building has to come before the
 * first step, because a sequence that has started takes no more items. The last test covers such
 * refusals through the captured log and the durations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "tween_world.h"

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Transform;
using engine::Vector3;
using tween_testing::TweenWorld;

namespace {

// Writes "<name>@<hundredths of a second since the mark>" for each event.
struct Timeline {
    explicit Timeline(TweenWorld& world) : w(world), zero(world.now()) {}
    // The returned callback holds a pointer to this Timeline, so the Timeline must stay where it
    // is for as long as a tween may call it.
    std::function<void()> Mark(std::string name) {
        return [this, name] {
            // Adding 0.5 before the cast rounds to the nearest hundredth: a summed-up 0.2499999 s
            // still prints 25, where plain truncation would print 24.
            events.push_back(name + "@" + std::to_string(static_cast<int>((w.now() - zero) * 100.0 + 0.5)));
        };
    }
    TweenWorld& w;
    double zero;
    std::vector<std::string> events;
};

}  // namespace

TEST(Sequence, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    // Both frame lengths divide the times used below (0.25 s is 15 frames of 1/60 s or 5 of 0.05
    // s), so both must give the same list.
    for (double frame : {1.0 / 60.0, 0.05}) {
        TweenWorld w(frame);
        Transform& a = w.Make("A");
        Transform& b = w.Make("B");
        Transform& c = w.Make("C");
        Timeline line(w);
        Sequence s = engine::NewSequence(w.context());
        // Append puts a at 0 to 1 s and Join starts b together with it. The interval moves the end
        // to 1.5 s, where the callback lands. The inserts take absolute times, c from 0.25 to 0.75
        // s and a callback at 0.6 s, and leave the end alone.
        s.Append(engine::TweenPositionAxis(a, Axis::X, 1, 1.0f).OnComplete(line.Mark("a")))
            .Join(engine::TweenLocalScale(b, {2, 2, 2}, 0.5f).OnComplete(line.Mark("b")))
            .AppendInterval(0.5f)
            .AppendCallback(line.Mark("callback"))
            .Insert(0.25f, engine::TweenPositionAxis(c, Axis::Y, 1, 0.5f)
                               .OnStart(line.Mark("c starts"))
                               .OnComplete(line.Mark("c")))
            .InsertCallback(0.6f, line.Mark("inserted callback"))
            .OnComplete(line.Mark("sequence"));
        EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
        w.StepSeconds(2.0);
        const std::vector<std::string> expected = {"c starts@25", "b@50",         "inserted callback@60", "c@75",
                                                   "a@100",       "callback@150", "sequence@150"};
        EXPECT_EQ(line.events, expected) << frame;
        EXPECT_EQ(a.position().x, 1.0f);
        EXPECT_EQ(b.localScale(), (Vector3{2, 2, 2}));
        EXPECT_EQ(c.position().y, 1.0f);
    }
}

TEST(Sequence, ItemsAtOneTimeKeepTheOrderTheyWereAddedIn) {
    TweenWorld w(0.05);
    Timeline line(w);
    // Items play by time, not by the order of these calls; only the three at 0.5 s fall back on
    // the order in which they were added.
    engine::NewSequence(w.context())
        .InsertCallback(0.5f, line.Mark("first"))
        .AppendInterval(1.0f)
        .InsertCallback(0.2f, line.Mark("early"))
        .InsertCallback(0.5f, line.Mark("second"))
        .AppendCallback(line.Mark("end"))
        .InsertCallback(0.5f, line.Mark("third"))
        .InsertCallback(0.1f, line.Mark("soonest"));
    w.StepSeconds(2.0);
    // The interval follows the first item, so the sequence ends at 1.5 s.
    const std::vector<std::string> expected = {"soonest@10", "early@20", "first@50",
                                               "second@50",  "third@50", "end@150"};
    EXPECT_EQ(line.events, expected);
}

TEST(Sequence, ALaterTweenOfTheSameTargetStartsFromWhereTheEarlierOneEnded) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    // The second tween reads its start when its turn comes, so it runs from 2 to 4 and is at 3
    // after 1.5 s. Had it read 0 while being built, it would be at 2 there.
    engine::NewSequence(w.context())
        .Append(engine::TweenPositionAxis(mover, Axis::X, 2, 1.0f).SetEase(Ease::Linear))
        .Append(engine::TweenPositionAxis(mover, Axis::X, 4, 1.0f).SetEase(Ease::Linear));
    w.StepSeconds(1.5);
    EXPECT_NEAR(mover.position().x, 3.0f, 1e-4f);
    w.StepSeconds(0.5);
    EXPECT_EQ(mover.position().x, 4.0f);
}

TEST(Sequence, NestedSequencesAndAStartDelay) {
    TweenWorld w(0.05);
    Transform& mover = w.Make("Mover");
    Timeline line(w);
    Sequence inner = engine::NewSequence(w.context());
    inner.Append(engine::TweenPositionAxis(mover, Axis::X, 1, 0.5f).OnComplete(line.Mark("move")))
        .AppendInterval(0.25f)
        .OnComplete(line.Mark("inner"));
    // The delay shifts the whole timeline, the callback at its very start included. The move ends
    // at 0.5 + 0.5 = 1 s and the inner interval at 1.25 s, where the inner completion, the next
    // callback and the outer completion follow in that order.
    engine::NewSequence(w.context())
        .AppendCallback(line.Mark("begin"))
        .Append(inner)
        .AppendCallback(line.Mark("after inner"))
        .SetDelay(0.5f)
        .OnStart(line.Mark("outer starts"))
        .OnComplete(line.Mark("outer"));
    w.StepSeconds(2.0);
    const std::vector<std::string> expected = {"outer starts@50", "begin@50",        "move@100",
                                               "inner@125",       "after inner@125", "outer@125"};
    EXPECT_EQ(line.events, expected);
}

TEST(Sequence, RestartingLoopsReplayFromTheFirstItem) {
    // Four legs of 0.8 s along a square, looping without end.
    TweenWorld w(0.1);
    Transform& hand = w.Make("Hand");
    const std::vector<std::vector<Vector3>> legs = {
        {{0.5f, 0, 0}, {1, 0, 0}}, {{1, 0, 0.5f}, {1, 0, 1}}, {{0.5f, 0, 1}, {0, 0, 1}}, {{0, 0, 0.5f}, {0, 0, 0}}};
    Sequence s = engine::NewSequence(w.context());
    for (const auto& leg : legs) {
        s.Append(engine::TweenLocalPath(hand, leg, 0.8f, {.resolution = 10}).SetEase(Ease::Linear));
    }
    int passes = 0;
    // One pass takes 4 x 0.8 = 3.2 s. With endless loops the sequence does not complete by itself,
    // so finished passes are counted instead.
    s.SetLoops(-1).OnStepComplete([&] { ++passes; });
    w.StepSeconds(1.6);
    EXPECT_EQ(hand.localPosition(), (Vector3{1, 0, 1}));
    w.StepSeconds(1.6);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(hand.localPosition(), (Vector3{0, 0, 0})) << "the last leg's end, which is the first leg's start";
    // 0.2 s into a leg of 0.8 s is a quarter of its one unit, hence x = 0.25.
    w.Step(2);
    EXPECT_NEAR(hand.localPosition().x, 0.25f, 1e-4f) << "the first leg again";
    EXPECT_NEAR(hand.localPosition().z, 0.0f, 1e-5f);
    w.StepSeconds(3.0);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(s.IsActive());
}

TEST(Sequence, YoyoRunsTheTimelineBackwardsCallbacksIncluded) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    int calls = 0;
    engine::NewSequence(w.context())
        .Append(engine::TweenPositionAxis(mover, Axis::X, 1, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(engine::TweenPositionAxis(mover, Axis::X, 3, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, LoopType::Yoyo);
    w.StepSeconds(1.0);
    EXPECT_EQ(mover.position().x, 3.0f);
    EXPECT_EQ(calls, 1);
    // 0.3 s into the way back the timeline stands at 0.7 s, which is 0.2 s into the second tween:
    // 1 + 2 x 0.2 / 0.5 = 1.8.
    w.StepSeconds(0.3);
    EXPECT_NEAR(mover.position().x, 1.8f, 1e-4f);
    // The timeline is now at 0.3 s, before the callback at 0.5 s and inside the first tween: 0.3 /
    // 0.5 = 0.6.
    w.StepSeconds(0.4);
    EXPECT_EQ(calls, 2) << "passed again on the way back";
    EXPECT_NEAR(mover.position().x, 0.6f, 1e-4f);
    w.StepSeconds(0.3);
    EXPECT_EQ(mover.position().x, 0.0f);
    EXPECT_FALSE(w.tweens().IsTweening(mover));
}

TEST(Sequence, EveryCallbackRunsOncePerYoyoPassAtTheEndsToo) {
    // 0.07 s divides neither 0.5 s nor 1 s, so callbacks and turning points fall between frames
    // and must still be neither skipped nor doubled.
    for (double frame : {0.1, 0.07}) {
        SCOPED_TRACE(frame);
        TweenWorld w(frame);
        Transform& mover = w.Make("Mover");
        int first = 0;
        int middle = 0;
        int last = 0;
        engine::NewSequence(w.context())
            .AppendCallback([&] { ++first; })
            .Append(engine::TweenPositionAxis(mover, Axis::X, 1, 0.5f))
            .AppendCallback([&] { ++middle; })
            .Append(engine::TweenPositionAxis(mover, Axis::X, 2, 0.5f))
            .AppendCallback([&] { ++last; })
            .SetLoops(3, LoopType::Yoyo);
        w.StepSeconds(5.0);
        // The passes go forward, back, forward. The last callback runs as the first pass arrives,
        // as the second leaves and as the third arrives: a turn counts once for each of the two
        // passes it joins.
        EXPECT_EQ(first, 3);
        EXPECT_EQ(middle, 3);
        EXPECT_EQ(last, 3);
        EXPECT_EQ(mover.position().x, 2.0f);
    }
}

TEST(Sequence, RefusesChangesOnceStartedAndTweensThatAlreadyRun) {
    TweenWorld w;
    engine::LogCapture log;
    Transform& mover = w.Make("Mover");
    engine::Tween running = engine::TweenPositionAxis(mover, Axis::X, 1, 1.0f);
    Sequence s = engine::NewSequence(w.context()).AppendInterval(5.0f);
    // This step starts both the loose tween and the sequence; from here on the one cannot be added
    // and the other cannot grow.
    w.Step(1);
    s.Append(engine::TweenPositionAxis(mover, Axis::Y, 1, 1.0f));
    EXPECT_TRUE(log.Contains("cannot change once it has started"));

    Sequence fresh = engine::NewSequence(w.context());
    fresh.Append(running);
    EXPECT_TRUE(log.Contains("only a tween that has not started"));
    fresh.Append(fresh);
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.0f);

    engine::Tween endless = engine::TweenPositionAxis(mover, Axis::Z, 1, 0.5f).SetLoops(-1);
    // The endless tween counts as a single play, so it adds 0.5 s rather than an unbounded length.
    fresh.Append(endless);
    EXPECT_TRUE(log.Contains("an endless tween inside a sequence plays once"));
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.5f);
    endless.SetLoops(3);
    EXPECT_TRUE(log.Contains("set before it is added"));
    // Join places this tween beside the item before it, at 0 to 0.5 s, so the duration does not
    // grow.
    fresh.Join(engine::TweenLocalScale(mover, {2, 2, 2}, 0.5f).SetUnscaledTime());
    EXPECT_TRUE(log.Contains("runs on its sequence's clock"));
    EXPECT_FLOAT_EQ(fresh.Duration(), 0.5f);

    // A sequence inside another is complete: it takes no more items, nor the sequence that holds it.
    Sequence outer = engine::NewSequence(w.context());
    Sequence inner = engine::NewSequence(w.context()).AppendInterval(0.25f);
    outer.Append(inner);
    // Taking outer in here would make two sequences that hold each other. The unchanged 0.25 s of
    // both shows that neither the tween nor outer was added.
    inner.Append(engine::TweenPositionAxis(mover, Axis::Y, 1, 1.0f)).Append(outer).AppendCallback([] {});
    EXPECT_TRUE(log.Contains("complete before it is added"));
    EXPECT_FLOAT_EQ(inner.Duration(), 0.25f);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.25f);

    w.StepSeconds(1.0);
    EXPECT_EQ(mover.position().z, 1.0f);
    EXPECT_EQ(mover.position().x, 1.0f) << "the refused tween ran on its own";
    EXPECT_EQ(mover.position().y, 1.0f) << "the tween refused by the inner sequence too";
    EXPECT_FALSE(outer.IsActive());
}
