/*
 * Exercises the registry that holds the game's processes, the switch from one to the next and the
 * analytics events a switch sends. ProcessWorld puts up the data manager, the process manager and
 * the analytics service; a process made through it registers itself in its start step, so a Step
 * must come before SetCurrentProcess can find it. LogCapture is created after the setup where
 * exact log lines are compared, and Progressions turns the delivered events into short strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_manager.h"
#include "level/process/base_process.h"
#include "level/process/my_analytics.h"
#include "level/process/process_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "support/test_world.h"

using engine::AnalyticsEvent;
using engine::GameObject;
using engine::LogCapture;
using testing_support::TestWorld;

namespace {

// A minimal process that adds up the value passed to OnUpdate. The cast drops fractions, so a
// value of 1 counts one call while 0.5 would add nothing.
class StageProcess : public BaseProcess {
public:
    static constexpr std::string_view kClassName = "StageProcess";
    std::string_view ClassName() const override { return kClassName; }
    int updates = 0;
    void OnUpdate(float value) override { updates += static_cast<int>(value); }
};

// A world with the data manager (settings in memory), the process manager, and the analytics service started.
struct ProcessWorld {
    ProcessWorld() {
        world.context().scene().SetName("S");
        GameObject& data = world.Create("Data");
        data.AddComponent<DataManager>();
        manager = &world.Create("ProcessManager").AddComponent<ProcessManager>();
        world.context().Service<engine::Analytics>().Initialize();
    }

    StageProcess& Process(const char* name, EnumProcess id, const char* progression = "Game") {
        // The id and progression are set straight after the component is added, before the first
        // frame, in which it registers under that id.
        auto& p = world.Create(name).AddComponent<StageProcess>();
        p.processID = id;
        p.progression01 = progression;
        return p;
    }
    StageProcess& Process(const char* name, int id) { return Process(name, static_cast<EnumProcess>(id)); }

    // The progression events delivered so far, as "start FirstRun/Tutorial" or "complete Game/Play 200".
    std::vector<std::string> Progressions() {
        std::vector<std::string> out;
        for (const AnalyticsEvent& e : world.context().Service<engine::Analytics>().delivered()) {
            if (e.kind != AnalyticsEvent::Kind::Progression) continue;
            std::string line =
                std::string(engine::StatusName(e.status)) + " " + e.progression01 + "/" + e.progression02;
            // The score is optional: entering a process gives none, while completing one ends in
            // 200, so the number is appended only when present.
            if (e.score) line += " " + std::to_string(*e.score);
            out.push_back(line);
        }
        return out;
    }

    TestWorld world;
    ProcessManager* manager;
};

}  // namespace

TEST(ProcessManager, TheFirstOfTwoProcessesWithOneIdStaysAndTheSecondIsLoggedByName) {
    ProcessWorld w;
    StageProcess& first = w.Process("First", EnumProcess::None);
    w.Process("Second", EnumProcess::None);
    LogCapture log;
    w.world.Step();  // both register at their start
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"processMap have the same key:None"});
    ASSERT_EQ(w.manager->processMap->size(), 1u);
    // Both ask for id 0. The one created first starts first and keeps the slot, and the map still
    // points at it after the second was refused.
    EXPECT_EQ(w.manager->processMap->at(0).Get(), &first);
}

TEST(ProcessManager, AnIdThatNobodyRegisteredIsLoggedAsItsNumberAndChangesNothing) {
    ProcessWorld w;
    StageProcess& play = w.Process("Play", EnumProcess::Play);
    w.world.Step();
    ASSERT_TRUE(w.manager->SetCurrentProcess(EnumProcess::Play));
    LogCapture log;
    // Id 3 has no process, so the call returns false without leaving Play: the current process
    // stays and no complete event is sent.
    EXPECT_FALSE(w.manager->SetCurrentProcess(3));
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"SetCurrentProcess is null:3"});
    EXPECT_EQ(w.manager->currentProcess.Get(), &play);
    EXPECT_EQ(w.Progressions(), std::vector<std::string>{"start Game/Play"});
}

TEST(ProcessManager, SwitchingLeavesTheOldProcessBeforeEnteringTheNewOne) {
    ProcessWorld w;
    w.Process("A", EnumProcess::Tutorial, "FirstRun");
    StageProcess& b = w.Process("B", EnumProcess::Play, "Game");
    w.world.Step();
    ASSERT_TRUE(w.manager->SetCurrentProcess(EnumProcess::Tutorial));
    LogCapture log;
    ASSERT_TRUE(w.manager->SetCurrentProcess(EnumProcess::Play));
    // The literal is split because B is a hex digit: joined, it would be read as part of the \x9A
    // escape.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"nextProcess\xEF\xBC\x9A"
                                                    "B (StageProcess)"});
    EXPECT_EQ(w.Progressions(), (std::vector<std::string>{"start FirstRun/Tutorial", "complete FirstRun/Tutorial 200",
                                                          "start Game/Play"}));
    EXPECT_EQ(w.manager->currentProcess.Get(), &b);

    // Asking for the current one again changes nothing and reports nothing.
    EXPECT_FALSE(w.manager->SetCurrentProcess(EnumProcess::Play));
    EXPECT_EQ(w.Progressions().size(), 3u);
}

TEST(ProcessManager, TheCurrentProcessIsUpdatedTwiceAFrameAndTheOthersOnce) {
    ProcessWorld w;
    StageProcess& current = w.Process("A", EnumProcess::Tutorial);
    StageProcess& other = w.Process("B", EnumProcess::Play);
    w.world.Step();
    w.manager->SetCurrentProcess(EnumProcess::Tutorial);
    // Counts are taken after the switch, so only the ten frames matter: 20 for the current
    // process, 10 for the other.
    const int before = current.updates;
    const int otherBefore = other.updates;
    w.world.Step(10);
    EXPECT_EQ(current.updates - before, 20);
    EXPECT_EQ(other.updates - otherBefore, 10);
}

TEST(ProcessManager, RegistrationBeforeTheManagerIsMadeIsDropped) {
    TestWorld world;
    GameObject& holder = world.Create("ProcessManager");
    holder.SetActive(false);
    auto& manager = holder.AddComponent<ProcessManager>();  // its creation step has not run: no map yet
    StageProcess& p = world.Create("P").AddComponent<StageProcess>();
    // With no map yet the registration is lost rather than kept for later. No Step follows, so the
    // process's own start cannot register it again and the map must be empty after activation.
    manager.RegisterProcess(0, p);
    EXPECT_FALSE(manager.processMap.has_value());
    holder.SetActive(true);
    EXPECT_TRUE(manager.processMap->empty());
}

TEST(ProcessManager, ADestroyedProcessKeepsItsEntryButCannotBeEntered) {
    ProcessWorld w;
    StageProcess& p = w.Process("P", EnumProcess::Play);
    w.world.Step();
    w.world.context().Destroy(p.gameObject());
    // The Step ends the frame, which completes the destruction. The map still has key 2, the value
    // of Play, but its process is gone, so entering fails just as for an unknown id.
    w.world.Step();
    EXPECT_EQ(w.manager->processMap->count(2), 1u);
    LogCapture log;
    EXPECT_FALSE(w.manager->SetCurrentProcess(EnumProcess::Play));
    EXPECT_TRUE(log.Contains("SetCurrentProcess is null:Play"));
}

// Each hint object goes through its once-flag, keyed by its name in the scene: a fresh flag shows it and is
// stored as 1, a flag of 1 shows it again, and a flag of 0 (the player reached it) hides it.
TEST(BaseProcess, EntryShowsHintObjectsThroughTheirOnceFlags) {
    ProcessWorld w;
    GameObject& fresh = w.world.Create("FreshHint");
    GameObject& reached = w.world.Create("ReachedHint");
    // One hint begins inactive and the other active, so both expected states are real changes.
    fresh.SetActive(false);
    DataManager::SetKey("ReachedHint", 0);
    StageProcess& p = w.Process("P", EnumProcess::Tutorial);
    p.showObjs = {&fresh, &reached};
    w.world.Step();
    w.manager->SetCurrentProcess(EnumProcess::Tutorial);
    EXPECT_TRUE(fresh.activeSelf());
    EXPECT_EQ(DataManager::GetKey("FreshHint"), 1);
    EXPECT_FALSE(reached.activeSelf());
    EXPECT_EQ(DataManager::GetKey("ReachedHint"), 0);
}

TEST(BaseProcess, ItsTextFormIsTheObjectAndTheClass) {
    ProcessWorld w;
    // Same form as in the switch log line: object name, then class name in parentheses.
    EXPECT_EQ(w.Process("Tutorial", EnumProcess::Tutorial).ToString(), "Tutorial (StageProcess)");
}

TEST(MyAnalytics, StartsTheAnalyticsServiceAtStartSoThatWaitingEventsGoOut) {
    TestWorld world;
    auto& analytics = world.context().Service<engine::Analytics>();
    // Sent before the service is initialised, so the event must wait. Initialisation happens in
    // the component's start step, not when it is added, and is itself delivered first, which makes
    // two events in all.
    analytics.NewProgressionEvent(engine::ProgressionStatus::Start, "Game", "Play");
    world.Create("Analytics").AddComponent<MyAnalytics>();
    EXPECT_FALSE(analytics.initialized());
    world.Step();
    EXPECT_TRUE(analytics.initialized());
    ASSERT_EQ(analytics.delivered().size(), 2u);
    EXPECT_EQ(analytics.delivered()[0].kind, AnalyticsEvent::Kind::Initialize);
    EXPECT_EQ(analytics.delivered()[1].progression02, "Play");
}
