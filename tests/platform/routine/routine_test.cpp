/*
 * Checks the routine scheduler by running coroutines on one object and comparing the text marks
 * they leave. A Fixture holds the world, the component the routines belong to and the list of
 * marks; routines get it by reference, so it must outlive them. Start runs a body up to its first
 * wait, and world.Step then resumes what is due, which is why a Ticker stepped n times leaves n +
 * 1 marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/routine/routine_scheduler.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using testing_support::TestWorld;

namespace {

class Owner : public engine::Behaviour {};

struct Fixture {
    explicit Fixture(double frameSeconds = 0.1) : world(frameSeconds) {
        object = &world.Create("Owner");
        owner = &object->AddComponent<Owner>();
    }
    engine::RoutineScheduler& scheduler() { return world.context().Service<engine::RoutineScheduler>(); }
    double now() { return world.context().time().unscaledTimeAsDouble(); }

    TestWorld world;
    GameObject* object;
    Owner* owner;
    std::vector<std::string> marks;
};

Routine WaitThenMark(Fixture& f, float seconds, bool realtime) {
    f.marks.push_back("begin");
    if (realtime) {
        co_await engine::WaitForSecondsRealtime{seconds};
    } else {
        co_await engine::WaitForSeconds{seconds};
    }
    // now() is in seconds and grows by about 0.1 a frame; adding 0.5 before the cast rounds to the
    // nearest tenth, so a sum of 1.9999999 still gives end@20.
    f.marks.push_back("end@" + std::to_string(static_cast<int>(f.now() * 10 + 0.5)));
}

Routine Ticker(Fixture& f) {
    // No exit condition: the routine lives until the scheduler stops it, so its last mark shows
    // when that happened.
    for (int i = 0;; ++i) {
        f.marks.push_back("tick" + std::to_string(i));
        co_await engine::NextFrame{};
    }
}

}  // namespace

TEST(Routine, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
    for (bool realtime : {false, true}) {
        Fixture f;
        f.world.context().time().SetTimeScale(0.5f);
        f.scheduler().Start(*f.owner, WaitThenMark(f, 1.0f, realtime));
        EXPECT_EQ(f.marks, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
        // 25 frames of 0.1 make 2.5 real seconds, enough for the longer of the two waits.
        f.world.Step(25);
        // Tenths of real seconds: one scaled second at half speed is two real seconds.
        EXPECT_EQ(f.marks.back(), realtime ? "end@10" : "end@20");
    }
}

TEST(Routine, NextFrameAndConditions) {
    Fixture f;
    bool open = false;
    // The fixture and the flag come in as parameters, which the coroutine frame keeps; captures
    // would live in the lambda object, gone after this statement while the routine still waits.
    f.scheduler().Start(*f.owner, [](Fixture& fx, bool& gate) -> Routine {
        co_await engine::NextFrame{};
        fx.marks.push_back("frame");
        co_await engine::WaitUntil{[&gate] { return gate; }};
        fx.marks.push_back("open");
    }(f, open));
    EXPECT_TRUE(f.marks.empty());
    f.world.Step(1);
    EXPECT_EQ(f.marks, std::vector<std::string>{"frame"});
    f.world.Step(3);
    EXPECT_EQ(f.marks.size(), 1u);
    open = true;
    f.world.Step(1);
    EXPECT_EQ(f.marks.back(), "open");
    EXPECT_EQ(f.scheduler().runningCount(), 0u);
}

TEST(Routine, StopsForGoodWhenItsObjectIsDeactivatedOrDestroyed) {
    Fixture f;
    RoutineHandle h = f.scheduler().Start(*f.owner, Ticker(f));
    f.world.Step(2);
    EXPECT_EQ(f.marks.size(), 3u);
    f.object->SetActive(false);
    EXPECT_FALSE(f.scheduler().IsRunning(h));
    f.object->SetActive(true);
    f.world.Step(3);
    EXPECT_EQ(f.marks.size(), 3u) << "a stopped routine never resumes, even after reactivation";

    f.scheduler().Start(*f.owner, Ticker(f));
    f.world.context().Destroy(*f.object);
    f.world.Step(3);
    // Three from before, tick0 from this Start and tick1 from the first of the three frames, in
    // which the object is still alive.
    EXPECT_EQ(f.marks.size(), 5u) << "one tick at start, one in the frame of the destruction";
    EXPECT_EQ(f.scheduler().runningCount(), 0u);
}

TEST(Routine, RestartingStopsTheRunningInstance) {
    Fixture f;
    RoutineHandle first = f.scheduler().Start(*f.owner, Ticker(f));
    f.scheduler().Stop(first);
    RoutineHandle second = f.scheduler().Start(*f.owner, Ticker(f));
    f.world.Step(2);
    EXPECT_EQ(f.marks, (std::vector<std::string>{"tick0", "tick0", "tick1", "tick2"}));
    EXPECT_FALSE(f.scheduler().IsRunning(first));
    EXPECT_TRUE(f.scheduler().IsRunning(second));
}

TEST(Routine, RefusedOnAnInactiveObject) {
    Fixture f;
    engine::LogCapture capture;
    f.object->SetActive(false);
    RoutineHandle h = f.scheduler().Start(*f.owner, Ticker(f));
    EXPECT_FALSE(h);
    // Ticker(f) was called, yet left no mark: a routine's body does not begin until the scheduler
    // runs it.
    EXPECT_TRUE(f.marks.empty());
    EXPECT_TRUE(capture.Contains("the object is inactive"));
}

TEST(Routine, NestedRoutinesAndErrorsEndOnlyTheirRoutine) {
    Fixture f;
    engine::LogCapture capture;
    auto inner = [](Fixture& fx) -> Routine {
        co_await engine::WaitForSeconds{0.2f};
        fx.marks.push_back("inner");
        throw std::runtime_error("inner failed");
    };
    f.scheduler().Start(*f.owner, [](Fixture& fx, auto makeInner) -> Routine {
        co_await makeInner(fx);
        fx.marks.push_back("after inner");  // never reached
    }(f, inner));
    f.scheduler().Start(*f.owner, Ticker(f));
    // Four frames are 0.4 seconds, past the inner wait of 0.2, so the throw happens within them.
    f.world.Step(4);
    EXPECT_EQ(std::count(f.marks.begin(), f.marks.end(), "inner"), 1);
    EXPECT_EQ(std::count(f.marks.begin(), f.marks.end(), "after inner"), 0);
    EXPECT_EQ(f.marks.back(), "tick4") << "the other routine goes on";
    EXPECT_TRUE(capture.Contains("inner failed"));
}

TEST(Routine, ARoutineMayStopItselfAndStartAnother) {
    Fixture f;
    RoutineHandle self;
    self = f.scheduler().Start(*f.owner, [](Fixture& fx, RoutineHandle& me) -> Routine {
        // Start has to return before self holds the handle, and the body runs inside Start up to
        // this wait; without it, Stop(me) would get the default handle.
        co_await engine::NextFrame{};
        // Stopping itself does not cut the body short here: it runs on to its next co_await and is
        // not resumed from there.
        fx.scheduler().Stop(me);
        fx.scheduler().Start(*fx.owner, Ticker(fx));
        co_await engine::NextFrame{};
        fx.marks.push_back("not after stop");
    }(f, self));
    f.world.Step(3);
    EXPECT_EQ(f.marks, (std::vector<std::string>{"tick0", "tick1", "tick2"}));
}

TEST(Routine, AnEndedRoutinesRecordAndFrameServeTheNextWithNothingCarriedOver) {
    Fixture f;
    bool open = false;
    RoutineHandle waiting = f.scheduler().Start(*f.owner, [](Fixture& fx, bool& gate) -> Routine {
        co_await engine::WaitUntil{[&gate] { return gate; }};
        fx.marks.push_back("gate");
    }(f, open));
    f.world.Step(1);
    f.scheduler().Stop(waiting);
    // The next routines take the ended one's record and frame storage: the old wait and handle must not reach them.
    RoutineHandle later;
    for (int i = 0; i < 3; ++i) {
        // After the one frame above, the rounds start at tenths 1, 4 and 7, and each wait ends two
        // frames later, giving end@3, end@6 and end@9.
        later = f.scheduler().Start(*f.owner, WaitThenMark(f, 0.2f, false));
        f.world.Step(3);
    }
    // If the old condition were still polled, it would now pass and add a gate mark to the exact
    // list below.
    open = true;
    f.scheduler().Stop(waiting);
    RoutineHandle ticking = f.scheduler().Start(*f.owner, Ticker(f));
    f.scheduler().Stop(waiting);
    f.scheduler().Stop(later);
    f.world.Step(1);
    EXPECT_FALSE(f.scheduler().IsRunning(waiting));
    EXPECT_TRUE(f.scheduler().IsRunning(ticking)) << "a stale handle stops nothing";
    EXPECT_EQ(f.marks,
              (std::vector<std::string>{"begin", "end@3", "begin", "end@6", "begin", "end@9", "tick0", "tick1"}));
}

TEST(Routine, AFrameEndingInASweepMayStartAnotherRoutine) {
    Fixture f;
    // Its destructor runs while the scheduler sweeps the ended routine away.
    struct StartsOnDestruction {
        Fixture* fixture;
        ~StartsOnDestruction() { fixture->scheduler().Start(*fixture->owner, Ticker(*fixture)); }
    };
    RoutineHandle h = f.scheduler().Start(*f.owner, [](Fixture& fx) -> Routine {
        StartsOnDestruction guard{&fx};
        // After this wait the body ends and leaving it destroys guard, so Ticker starts during the
        // first Step: tick0 there, then tick1 and tick2 in the next two frames.
        co_await engine::NextFrame{};
    }(f));
    f.world.Step(1);
    f.world.Step(2);
    EXPECT_FALSE(f.scheduler().IsRunning(h));
    EXPECT_EQ(f.marks, (std::vector<std::string>{"tick0", "tick1", "tick2"}));
    EXPECT_EQ(f.scheduler().runningCount(), 1u);
}
