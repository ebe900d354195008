/*
 * Drives tweens, sequences and routines through a simulated world that advances in fixed frames,
 * and checks what kill, pause, target destruction and callbacks do to them. The tests share one
 * pattern: build a TweenWorld, start tweens on its transforms, step some frames, interfere, then
 * compare positions, callback counts and the number of active tweens. The frame length is the
 * world's constructor argument, so the expected values follow from frames times step. Callbacks
 * capture locals by reference, so the order of declarations and steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/tween/sequence.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/value_tweens.h"
#include "tween_world.h"

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
using tween_testing::TweenWorld;

namespace {

struct Calls {
    int start = 0;
    int update = 0;
    int step = 0;
    int complete = 0;
    int kill = 0;
};

// The five callbacks keep a reference to c, so the counters have to stay alive for as long as one
// of them can still run.
Tween Counted(Tween t, Calls& c) {
    return t.OnStart([&c] { ++c.start; })
        .OnUpdate([&c] { ++c.update; })
        .OnStepComplete([&c] { ++c.step; })
        .OnComplete([&c] { ++c.complete; })
        .OnKill([&c] { ++c.kill; });
}

}  // namespace

// With frames of 0.1 s the uninterrupted case splits up as follows: frame 1 gives start and
// update; frame 2 gives update, step and the second pass's first update; frame 3 gives update;
// frame 4 gives update, step, complete and kill. Killing with completion after frame 1 goes
// through the same remaining pass ends at once, one update and step for each.
TEST(TweenControl, CallbacksRunInTheOrderOfTheTweensLife) {
    struct Case {
        const char* name;
        int killAfterFrames;  // 0: runs out
        bool complete;
        std::vector<std::string> expected;
    };
    // Two passes of 0.2 s in frames of 0.1 s; the update at a pass end is followed by the next pass's first.
    const std::vector<Case> cases = {
        {"runs out",
         0,
         false,
         {"start", "update", "update", "step", "update", "update", "update", "step", "complete", "kill"}},
        {"killed", 1, false, {"start", "update", "kill"}},
        {"killed completing", 1, true, {"start", "update", "update", "step", "update", "step", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w(0.1);
        Transform& mover = w.Make("Mover");
        std::vector<std::string> events;
        // Each callback stores only the pointer to its name, which works because the names are
        // string literals and outlive the tween.
        auto log = [&events](const char* what) { return [&events, what] { events.emplace_back(what); }; };
        Tween t = engine::TweenPositionAxis(mover, Axis::X, 1, 0.2f)
                      .SetLoops(2)
                      .OnStart(log("start"))
                      .OnUpdate(log("update"))
                      .OnStepComplete(log("step"))
                      .OnComplete(log("complete"))
                      .OnKill(log("kill"));
        if (c.killAfterFrames > 0) {
            w.Step(c.killAfterFrames);
            t.Kill(c.complete);
        }
        // For the killed cases these frames prove that nothing is logged after the kill; for the
        // first case they are what lets the 0.4 s run out.
        w.Step(10);
        EXPECT_EQ(events, c.expected);
    }
}

TEST(TweenControl, KillWithoutCompletingLeavesTheValueWhereItIs) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    Calls calls;
    // Linear easing makes the held value easy to derive: 5 frames of 0.1 s out of 1 s is half the
    // way, so x stays at 0.5.
    Tween t = Counted(engine::TweenPositionAxis(mover, Axis::X, 1, 1.0f).SetEase(Ease::Linear), calls);
    w.Step(5);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(mover.position().x, 0.5f, 1e-5f);
    EXPECT_EQ(calls.complete, 0);
    EXPECT_EQ(calls.kill, 1);
    w.Step(10);
    EXPECT_NEAR(mover.position().x, 0.5f, 1e-5f);
    t.Kill();
    EXPECT_EQ(calls.kill, 1) << "a second kill of an ended tween does nothing";
}

TEST(TweenControl, KillWithCompletionJumpsToTheEnd) {
    struct Case {
        int loops;
        LoopType type;
        int frames;  // of 0.1 s before the kill
        float endX;
        int steps;
    };
    // Yoyo with an even count ends where it began; an endless tween ends its current pass.
    const Case cases[] = {{1, LoopType::Restart, 5, 1.0f, 1},
                          {3, LoopType::Restart, 5, 1.0f, 3},
                          {2, LoopType::Yoyo, 5, 0.0f, 2},
                          {-1, LoopType::Yoyo, 5, 1.0f, 1},
                          {-1, LoopType::Yoyo, 13, 0.0f, 2}};
    // The last case, traced: after 1.3 s one pass has ended (one step) and the way back is 0.3 s
    // old. Completing finishes that way back, which gives the second step and x = 0. With three
    // finite loops killed at 0.5 s, the two passes not yet begun count as steps as well, hence 3.
    for (const Case& c : cases) {
        TweenWorld w(0.1);
        Transform& mover = w.Make("Mover");
        Calls calls;
        Tween t = Counted(engine::TweenPositionAxis(mover, Axis::X, 1, 1.0f).SetLoops(c.loops, c.type), calls);
        w.Step(c.frames);
        t.Kill(true);
        SCOPED_TRACE(testing::Message() << c.loops << " loops, " << c.frames << " frames");
        // Compared exactly, because completion has to land on the end value itself and not on a
        // rounded neighbour.
        EXPECT_EQ(mover.position().x, c.endX);
        EXPECT_EQ(calls.step, c.steps);
        EXPECT_EQ(calls.complete, 1);
        EXPECT_EQ(calls.kill, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(TweenControl, KillByTargetAndIsTweeningSeeRunningPausedWaitingAndSequencedTweens) {
    TweenWorld w(0.1);
    Transform& a = w.Make("A");
    Transform& b = w.Make("B");
    EXPECT_FALSE(engine::IsTweening(a));
    Tween paused = engine::TweenLocalScale(a, {2, 2, 2}, 1.0f);
    paused.Pause();
    EXPECT_TRUE(engine::IsTweening(a)) << "paused counts";
    engine::TweenPosition(a, {1, 1, 1}, 1.0f).SetDelay(5.0f);
    // Only 0.2 s are stepped below, so the rotation is still behind the 0.5 s interval when it is
    // looked up by its target.
    engine::NewSequence(w.context()).AppendInterval(0.5f).Append(engine::TweenRotation(a, Vector3{0, 90, 0}, 1.0f));
    Tween onB = engine::TweenPosition(b, {1, 1, 1}, 1.0f);
    w.Step(2);
    EXPECT_TRUE(engine::IsTweening(b));
    // The three are the paused scale, the delayed move and the rotation inside the sequence.
    // Nothing of the sequence is left over either, since KillAll below finds just the tween on B.
    EXPECT_EQ(engine::KillTweens(a), 3);
    EXPECT_FALSE(engine::IsTweening(a));
    EXPECT_TRUE(onB.IsActive());
    // Passing true completes the tween, so B jumps to its end although only 0.2 s of its 1 s have
    // passed.
    EXPECT_EQ(w.tweens().KillAll(true), 1);
    EXPECT_EQ(b.position(), (Vector3{1, 1, 1}));
    EXPECT_EQ(w.tweens().activeCount(), 0u);

    // Asked about a scene object: the tweens of its transform and those bound to the object itself.
    Transform& c = w.Make("C");
    engine::TweenLocalScale(c, {2, 2, 2}, 1.0f);
    // A value tween made from a context has no transform of its own, so SetTarget is what lets a
    // lookup by the object find it.
    engine::TweenValue(w.context(), 0.0f, 1.0f, 1.0f, [](float) {}).SetTarget(c.gameObject());
    EXPECT_TRUE(engine::IsTweening(c.gameObject()));
    EXPECT_EQ(engine::KillTweens(c.gameObject()), 2);
    EXPECT_FALSE(engine::IsTweening(c));
    EXPECT_EQ(w.tweens().activeCount(), 0u);
}

TEST(TweenControl, PauseHoldsTheClockAndPlayGoesOn) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    const double made = w.now();
    double done = -1.0;
    Tween t = engine::TweenPositionAxis(mover, Axis::X, 1, 1.0f).OnComplete([&] { done = w.now(); });
    w.Step(3);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    const float held = mover.position().x;
    w.Step(5);
    EXPECT_EQ(mover.position().x, held);
    t.Play();
    w.StepSeconds(2.0);
    // The tween ran 3 frames, stood still for 5 and needed 7 more: 15 frames of 0.1 s, or 1.5 s
    // after it was made. Had the clock run on during the pause, this would be 1.0 s.
    EXPECT_NEAR(done - made, 1.5, 1e-6);

    // A tween inside a sequence pauses and plays with it.
    Tween nested = engine::TweenPositionAxis(mover, Axis::Y, 1, 1.0f);
    // Once appended, the nested tween follows the sequence's state: its handle reports not playing
    // while the sequence is paused, yet it stays active.
    engine::Sequence s = engine::NewSequence(w.context()).Append(nested);
    w.Step(2);
    s.Pause();
    EXPECT_FALSE(nested.IsPlaying());
    EXPECT_TRUE(nested.IsActive());
    s.Play();
    EXPECT_TRUE(nested.IsPlaying());
}

TEST(TweenControl, ADestroyedTargetEndsItsTweenWithoutTouchingIt) {
    // Running, paused, or waiting out a delay: the tween ends in the frame after its target went.
    enum class Held { Running, Paused, Waiting };
    for (Held held : {Held::Running, Held::Paused, Held::Waiting}) {
        SCOPED_TRACE(static_cast<int>(held));
        TweenWorld w(0.1);
        Transform& mover = w.Make("Mover");
        Calls calls;
        Tween t = Counted(engine::TweenPosition(mover, {5, 0, 0}, 1.0f), calls);
        // The 5 s delay is far longer than the frames stepped before the destruction, so the tween
        // ends without having left its wait.
        if (held == Held::Waiting) t.SetDelay(5.0f);
        w.Step(3);
        if (held == Held::Paused) t.Pause();
        engine::Destroy(mover.gameObject());
        w.Step(1);  // destroyed at the end of this frame
        w.Step(1);
        EXPECT_FALSE(t.IsActive());
        // Losing the target counts as a kill without completion, also for a tween that is paused
        // or still waiting.
        EXPECT_EQ(calls.kill, 1);
        EXPECT_EQ(calls.complete, 0);
        EXPECT_EQ(w.tweens().activeCount(), 0u);
        const int updates = calls.update;
        w.Step(20);
        EXPECT_EQ(calls.update, updates);
        // Play on an ended tween must not revive it; a second kill callback would show up in the
        // count.
        t.Play();
        w.Step(1);
        EXPECT_EQ(calls.kill, 1);
    }
}

TEST(TweenControl, ADestroyedTargetEndsTheSequenceAndBoundValueTweens) {
    TweenWorld w(0.1);
    Transform& keep = w.Make("Keep");
    Transform& doomed = w.Make("Doomed");
    int sequenceKilled = 0;
    // The two tweens run side by side on different targets. Losing only the second one ends the
    // whole sequence, and the tween on Keep with it, as the lookup near the end confirms.
    engine::NewSequence(w.context())
        .Append(engine::TweenPositionAxis(keep, Axis::X, 1, 1.0f))
        .Join(engine::TweenPositionAxis(doomed, Axis::X, 1, 1.0f))
        .OnKill([&] { ++sequenceKilled; });

    // The setter reaches the component by a plain pointer: safe because the tween is bound to it.
    struct Tint : engine::Behaviour {
        float alpha = 1.0f;
    };
    Tint& tint = w.world.Create("Tint").AddComponent<Tint>();
    int sets = 0;
    Tint* raw = &tint;
    engine::TweenFloat(
        w.context(), &tint, [raw] { return raw->alpha; },
        [raw, &sets](float v) {
            raw->alpha = v;
            ++sets;
        },
        0.0f, 1.0f);
    // A sequence bound to an object through SetTarget ends with it too.
    Transform& owner = w.Make("Owner");
    // Stays 0 because the owner goes after about 0.3 s, before the callback's place at 0.5 s.
    int boundCalls = 0;
    engine::NewSequence(w.context())
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++boundCalls; })
        .SetTarget(owner)
        .OnKill([&] { ++sequenceKilled; });
    EXPECT_TRUE(engine::IsTweening(owner));
    w.Step(2);
    engine::Destroy(doomed.gameObject());
    engine::Destroy(tint.gameObject());
    engine::Destroy(owner.gameObject());
    // Read after the Destroy calls but before the next step: destruction is deferred to the end of
    // the frame, so one more setter call is still due.
    const int setsBefore = sets;
    w.Step(5);
    EXPECT_EQ(sequenceKilled, 2);
    EXPECT_EQ(boundCalls, 0);
    EXPECT_EQ(sets, setsBefore + 1) << "one more update in the frame of the deferred destruction, then none";
    EXPECT_FALSE(engine::IsTweening(keep));
    EXPECT_EQ(w.tweens().activeCount(), 0u);
}

TEST(TweenControl, CallbacksMayStartAndKillTweensTheirOwnIncluded) {
    TweenWorld w(0.1);
    Transform& icon = w.Make("Icon");
    Transform& other = w.Make("Other");

    // A pulse: the completion starts the way back, which begins in the same update.
    Tween grow = engine::TweenLocalScale(icon, {2, 2, 2}, 0.2f).OnComplete([&] {
        // Starts from scale 2, the value just reached at 0.2 s, and needs two more frames to
        // return to 1. Since it exists before the step ends, the icon counts as tweening without a
        // gap.
        engine::TweenLocalScale(icon, {1, 1, 1}, 0.2f);
    });
    // One tween kills a later one and then itself from its update.
    int victimUpdates = 0;
    // Declared ahead of its tween so that the killer's callback can capture it, while the killer's
    // tween is created first and therefore updates first in each frame.
    Tween victim;
    Tween killer = engine::TweenPositionAxis(other, Axis::X, 1, 1.0f);
    victim = engine::TweenPositionAxis(other, Axis::Y, 1, 1.0f).OnUpdate([&] { ++victimUpdates; });
    const double begin = w.now();
    killer.OnUpdate([&] {
        // The limit lies midway between frames 2 and 3 (0.2 s and 0.3 s), so rounding in the clock
        // cannot shift the kill to another frame.
        if (w.now() - begin > 0.25) {
            victim.Kill();
            killer.Kill();
        }
    });
    // Completing itself from its own update, and replacing its own callback while it runs.
    Transform& self = w.Make("Self");
    int replaced = 0;
    Tween finisher = engine::TweenPositionAxis(self, Axis::Z, 3, 1.0f);
    finisher.OnUpdate([&] {
        // The outer lambda goes on to use its own capture after replacing itself, so the tween has
        // to keep the running callable alive until it returns. The kill with completion then
        // issues a further update, which reaches the replacement.
        finisher.OnUpdate([&] { ++replaced; });
        finisher.Kill(true);
    });
    w.Step(2);
    EXPECT_TRUE(engine::IsTweening(icon)) << "the way back keeps the icon tweening";
    EXPECT_EQ(icon.localScale(), (Vector3{2, 2, 2}));
    w.Step(2);
    EXPECT_EQ(icon.localScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(engine::IsTweening(icon));
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_EQ(victimUpdates, 2) << "killed in the third frame, before its own update";
    EXPECT_EQ(self.position().z, 3.0f);
    EXPECT_FALSE(finisher.IsActive());
    EXPECT_GE(replaced, 1) << "the replacement ran during the finish";
    EXPECT_FALSE(grow.IsActive());

    // A kill callback that starts a tween on the same target, during a kill of all its target's tweens.
    Transform& chain = w.Make("Chain");
    engine::TweenPositionAxis(chain, Axis::X, 1, 1.0f).OnKill([&] {
        engine::TweenPositionAxis(chain, Axis::X, 2, 0.1f);
    });
    w.Step(1);
    // The count is 1 because the tween born in the kill callback is not swept up by the kill in
    // progress; it lives on and takes x to 2.
    EXPECT_EQ(engine::KillTweens(chain), 1);
    EXPECT_TRUE(engine::IsTweening(chain));
    w.Step(2);
    EXPECT_EQ(chain.position().x, 2.0f);
}

TEST(TweenControl, AnExceptionInACallbackIsLoggedAndTheTweenGoesOn) {
    TweenWorld w(0.1);
    engine::LogCapture log;
    Transform& mover = w.Make("Mover");
    int completions = 0;
    engine::TweenPositionAxis(mover, Axis::X, 1, 0.3f)
        .OnUpdate([] { throw std::runtime_error("bad update"); })
        .OnComplete([&] { ++completions; });
    // Three frames cover the 0.3 s. The update callback throws along the way, and the completion
    // still arrives.
    w.Step(3);
    EXPECT_TRUE(log.Contains("bad update"));
    EXPECT_EQ(completions, 1);

    int sets = 0;
    engine::TweenValue(w.context(), 0.0f, 1.0f, 1.0f, [&](float) {
        ++sets;
        throw std::runtime_error("bad setter");
    });
    w.Step(3);
    // Unlike a throwing callback, a throwing setter stops its tween: three frames are stepped, but
    // the setter is called just once.
    EXPECT_EQ(sets, 1) << "a throwing setter ends its tween";
    EXPECT_EQ(w.tweens().activeCount(), 0u);
}

namespace {

class Waiter : public engine::Behaviour {};

// A coroutine keeps reference parameters as references, so the transform, the vector and the
// context must outlive the suspended routine. The two awaits use the tween directly and through
// WaitForCompletion, which are expected to wait alike.
engine::Routine MoveTwice(Transform& hand, std::vector<double>& marks, engine::EngineContext& context) {
    co_await engine::TweenLocalPositionAxis(hand, Axis::X, -122, 0.45f);
    marks.push_back(context.time().timeAsDouble());
    co_await engine::TweenLocalPositionAxis(hand, Axis::X, 138, 0.45f).WaitForCompletion();
    marks.push_back(context.time().timeAsDouble());
}

}  // namespace

TEST(TweenControl, ARoutineResumesInTheFrameAfterTheTweenEnded) {
    TweenWorld w(0.05);
    Transform& hand = w.Make("Hand");
    auto& waiter = w.world.Create("Waiter").AddComponent<Waiter>();
    std::vector<double> marks;
    double xAtFirstMark = 0.0;
    const double start = w.now();
    engine::StartRoutine(waiter, MoveTwice(hand, marks, w.context()));
    // Catches the position in the very frame of the first mark. It still reads -122 there, so the
    // second tween, started in that frame, has not moved the hand yet. Zero serves as "not
    // recorded", which works because the recorded value is not zero.
    w.hooks->late = [&] {
        if (marks.size() == 1 && xAtFirstMark == 0.0) xAtFirstMark = hand.localPosition().x;
    };
    w.StepSeconds(2.0);
    ASSERT_EQ(marks.size(), 2u);
    // In frames of 0.05 s the tween ends in the 9th and the routine resumes in the 10th, at 0.5 s.
    // The second tween starts only then, so the next mark is another 10 frames away.
    EXPECT_NEAR(marks[0] - start, 0.5, 1e-6) << "ends at 0.45 s, resumes one frame later";
    EXPECT_NEAR(marks[1] - marks[0], 0.5, 1e-6);
    EXPECT_EQ(xAtFirstMark, -122.0f);
    EXPECT_EQ(hand.localPosition().x, 138.0f);

    // A killed tween releases its waiter too.
    std::vector<double> more;
    engine::StartRoutine(waiter, MoveTwice(hand, more, w.context()));
    w.Step(2);
    engine::KillTweens(hand);
    w.Step(1);
    // One mark means the routine got past its first await and now waits on the second tween.
    EXPECT_EQ(more.size(), 1u);
}

TEST(TweenControl, RecordsArePooledAndHandlesOutliveTheirWorld) {
    Tween survivor;
    {
        TweenWorld w(0.1);
        Transform& mover = w.Make("Mover");
        // Each tween has zero length and ends within its own frame, so all 2000 can share the
        // first 256 records. The 300 below are alive together and exceed that, which makes the
        // store grow to 512.
        for (int i = 0; i < 2000; ++i) {
            engine::TweenPositionAxis(mover, Axis::X, static_cast<float>(i), 0.0f);
            w.Step(1);
        }
        EXPECT_EQ(w.tweens().storedCount(), 256u) << "ended tweens are reused";
        for (int i = 0; i < 300; ++i) engine::TweenPositionAxis(mover, Axis::Y, 1, 1.0f);
        EXPECT_EQ(w.tweens().storedCount(), 512u);
        survivor = engine::TweenPositionAxis(mover, Axis::Z, 1, 10.0f);
        EXPECT_TRUE(survivor.IsActive());
    }
    // The handle now refers to a world that is gone. It must report inactive, and the kill and the
    // chained setters must do nothing rather than reach into the old store.
    EXPECT_FALSE(survivor.IsActive());
    survivor.Kill();
    survivor.SetEase(Ease::Linear).OnComplete([] {});
}
