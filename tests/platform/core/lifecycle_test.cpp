/*
 * Pins down when each behaviour hook runs as objects are created, switched on and off, and stepped
 * through frames. OnCreate and OnEnable run at once when a behaviour becomes active, OnStart waits
 * for the start phase of a frame, and OnFrame follows once the waiting behaviours have started.
 * The later tests change state or throw from inside a hook, and check that the walk over the
 * behaviours skips what was switched off and goes on after an error. All of them read the result
 * from a shared call log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "platform/core/debug.h"
#include "platform/core/frame_phase.h"
#include "support/recording_behaviour.h"
#include "support/test_world.h"

using engine::GameObject;
using testing::ElementsAre;
using testing_support::CallLog;
using testing_support::MakeCallLog;
using testing_support::RecordingBehaviour;
using testing_support::TestWorld;

namespace {

// Returns the calls logged so far and empties the log, so each expectation sees only what happened
// since the previous one.
std::vector<std::string> Take(const CallLog& log) {
    auto out = *log;
    log->clear();
    return out;
}

}  // namespace

TEST(Lifecycle, SceneStartRunsEveryCreationBeforeAnyStartAndStartBeforeFirstFrame) {
    TestWorld world;
    auto log = MakeCallLog();
    GameObject& a = world.Create("A");
    a.AddComponent<RecordingBehaviour>(log, "a");
    GameObject& b = world.Create("B", a);
    b.AddComponent<RecordingBehaviour>(log, "b");

    // Creation and enable happen at once, per behaviour, as objects join the active scene.
    EXPECT_THAT(Take(log), ElementsAre("a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"));

    world.Step();
    // Both starts come before the first frame hook of either behaviour.
    EXPECT_THAT(Take(log), ElementsAre("a.OnStart", "b.OnStart", "a.OnFrame", "b.OnFrame"));
    world.Step();
    EXPECT_THAT(Take(log), ElementsAre("a.OnFrame", "b.OnFrame"));
}

TEST(Lifecycle, DeactivatingAnAncestorDisablesDescendantsAndReactivationDoesNotCreateAgain) {
    TestWorld world;
    auto log = MakeCallLog();
    GameObject& parent = world.Create("Parent");
    GameObject& child = world.Create("Child", parent);
    auto& rec = child.AddComponent<RecordingBehaviour>(log, "c");
    world.Step();
    log->clear();

    parent.SetActive(false);
    EXPECT_THAT(Take(log), ElementsAre("c.OnDisable"));
    // Only the parent's flag was changed; the child's own flag stays on, which is why switching
    // the parent back on is enough to revive it.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(rec.isActiveAndEnabled());
    world.Step();
    EXPECT_TRUE(log->empty()) << "no frame hooks while inactive";

    parent.SetActive(true);
    world.Step();
    // Neither OnCreate nor OnStart is repeated: both run once in a behaviour's life.
    EXPECT_THAT(Take(log), ElementsAre("c.OnEnable", "c.OnFrame"));
}

TEST(Lifecycle, InactiveObjectsAndDisabledBehaviourWaitForActivation) {
    TestWorld world;
    auto log = MakeCallLog();
    GameObject& holder = world.Create("Holder");
    // Switched off before the behaviour is added, so even OnCreate has to wait.
    holder.SetActive(false);
    holder.AddComponent<RecordingBehaviour>(log, "h");
    GameObject& other = world.Create("Other");
    auto& off = other.AddComponent<RecordingBehaviour>(log, "off");
    EXPECT_THAT(Take(log), ElementsAre("off.OnCreate", "off.OnEnable"));
    off.SetEnabled(false);
    EXPECT_THAT(Take(log), ElementsAre("off.OnDisable"));
    world.Step(2);
    EXPECT_TRUE(log->empty()) << "a behaviour disabled before its start waits; an inactive object is not created";

    holder.SetActive(true);
    off.SetEnabled(true);
    // These run inside the two calls above, before any step. The first behaviour had never been
    // created, while the second had been and only needs enabling.
    EXPECT_THAT(Take(log), ElementsAre("h.OnCreate", "h.OnEnable", "off.OnEnable"));
    world.Step();
    EXPECT_THAT(Take(log), ElementsAre("h.OnStart", "off.OnStart", "h.OnFrame", "off.OnFrame"));
}

TEST(Lifecycle, CreationInsideAFrameStepStartsNextFrame) {
    TestWorld world;
    auto log = MakeCallLog();
    auto& spawner = world.Create("Spawner").AddComponent<RecordingBehaviour>(log, "s");
    spawner.onFrame = [&](RecordingBehaviour& self) {
        // The counter is 1 during the first frame hook, so just one object is spawned.
        if (self.frames == 1) self.context().CreateObject("New").AddComponent<RecordingBehaviour>(log, "n");
    };
    world.Step();
    // The new behaviour is created and enabled inside the walk, but the start phase of this frame
    // has passed, so it gets neither a start nor a frame hook yet.
    EXPECT_THAT(Take(log),
                ElementsAre("s.OnCreate", "s.OnEnable", "s.OnStart", "s.OnFrame", "n.OnCreate", "n.OnEnable"));
    world.Step();
    EXPECT_THAT(Take(log), ElementsAre("n.OnStart", "s.OnFrame", "n.OnFrame"));
}

TEST(Lifecycle, CreationByAClickStartsInTheSameFrame) {
    TestWorld world;
    auto log = MakeCallLog();
    bool clicked = false;
    world.context().AddPhaseHandler(engine::FramePhase::Ui, [&] {
        // The handler runs in each frame; the exchange takes the click and resets it, so one click
        // makes one object. The Ui phase comes before the start phase, so the behaviour starts and
        // gets its frame hook in the same step.
        if (std::exchange(clicked, false)) world.Create("Level").AddComponent<RecordingBehaviour>(log, "l");
    });
    world.Step();
    clicked = true;
    world.Step();
    EXPECT_THAT(Take(log), ElementsAre("l.OnCreate", "l.OnEnable", "l.OnStart", "l.OnFrame"));
}

TEST(Lifecycle, BehavioursDisabledOrDeactivatedMidWalkAreNotCalled) {
    TestWorld world;
    auto log = MakeCallLog();
    auto& first = world.Create("First").AddComponent<RecordingBehaviour>(log, "1");
    auto& second = world.Create("Second").AddComponent<RecordingBehaviour>(log, "2");
    GameObject& thirdObject = world.Create("Third");
    thirdObject.AddComponent<RecordingBehaviour>(log, "3");
    world.Step();
    log->clear();

    // Reaches later entries of the walk by two routes: one behaviour is disabled, the other has
    // its whole object switched off. Neither may get a frame hook after that.
    first.onFrame = [&](RecordingBehaviour&) {
        second.SetEnabled(false);
        thirdObject.SetActive(false);
    };
    world.Step();
    EXPECT_THAT(Take(log), ElementsAre("1.OnFrame", "2.OnDisable", "3.OnDisable"));

    first.onFrame = [&](RecordingBehaviour&) { second.SetEnabled(true); };
    world.Step();
    EXPECT_THAT(Take(log), ElementsAre("1.OnFrame", "2.OnEnable")) << "re-enabled mid-walk: next frame";
    // The hook enables the second behaviour again, but it is already on, so no further OnEnable is
    // logged and it simply joins the walk.
    world.Step();
    EXPECT_THAT(Take(log), ElementsAre("1.OnFrame", "2.OnFrame"));
}

TEST(Lifecycle, AnExceptionEndsOnlyThatCallback) {
    TestWorld world;
    engine::LogCapture capture;
    auto log = MakeCallLog();
    auto& thrower = world.Create("Thrower").AddComponent<RecordingBehaviour>(log, "t");
    thrower.onFrame = [](RecordingBehaviour&) { throw std::runtime_error("boom"); };
    world.Create("Next").AddComponent<RecordingBehaviour>(log, "n");
    world.Step(2);

    EXPECT_EQ(thrower.frames, 2) << "called again next frame";
    EXPECT_EQ(std::count(log->begin(), log->end(), "n.OnFrame"), 2);
    const auto errors = capture.Lines(engine::LogLevel::Error);
    // Two steps give two errors, because throwing does not disable the behaviour.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("OnFrame on 'Thrower': boom"), std::string::npos) << errors[0];
}

TEST(Lifecycle, ACallbackThatDestroysItsOwnObjectAndThenThrowsIsStillReported) {
    TestWorld world;
    engine::LogCapture capture;
    auto log = MakeCallLog();
    auto& rec = world.Create("Doomed").AddComponent<RecordingBehaviour>(log, "d");
    rec.onFrame = [](RecordingBehaviour& self) {
        // The behaviour is gone once this returns, so nothing after it may use `self`.
        self.context().DestroyImmediate(self.gameObject());
        throw std::runtime_error("after the end");
    };
    world.Create("Next").AddComponent<RecordingBehaviour>(log, "n");
    world.Step(2);
    EXPECT_EQ(std::count(log->begin(), log->end(), "n.OnFrame"), 2);
    const auto errors = capture.Lines(engine::LogLevel::Error);
    // Two steps ran but only one error is logged, since the behaviour no longer exists in the
    // second. The message names the hook alone, unlike the usual form that also names the object.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("in OnFrame: after the end"), std::string::npos) << errors[0];
}

TEST(Lifecycle, EnableStepThatDeactivatesItsObjectLeavesNothingRunning) {
    TestWorld world;
    auto log = MakeCallLog();
    GameObject& object = world.Create("Object");
    // Kept inactive so that the action can be set before OnEnable first runs.
    object.SetActive(false);
    auto& rec = object.AddComponent<RecordingBehaviour>(log, "r");
    rec.onEnable = [](RecordingBehaviour& self) { self.gameObject().SetActive(false); };
    object.SetActive(true);
    world.Step(2);
    // OnDisable is triggered from within OnEnable, and since the object is inactive by the time of
    // the first step, OnStart never runs.
    EXPECT_THAT(Take(log), ElementsAre("r.OnCreate", "r.OnEnable", "r.OnDisable"));
    // The walk list must be empty too; an entry left behind would belong to a behaviour that is
    // switched off.
    EXPECT_EQ(world.context().frameWalkSize(), 0u);
}
