/*
 * Runs the first-run tutorial inside a GameWorld and checks what it does to the process, the
 * marks, the camera, the tap hint and the reported progressions. Level() supplies the recipe that
 * fills each level, and TutorialWorld builds the world and steps it, so a test that uses it begins
 * with the tutorial already entered. The tests then raise events, change levels or queue pointer
 * input, and read the outcome back through singletons and the analytics service's delivered
 * events. The singletons take no world argument, so a world has to be built before they are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera/main_camera_controller.h"
#include "content/first_run_tutorial.h"
#include "content/game_screen.h"
#include "content/hint_templates.h"
#include "content/process_flow.h"
#include "data/data_manager.h"
#include "framework/event_center.h"
#include "framework/event_code.h"
#include "framework/name_code.h"
#include "game_world.h"
#include "level/process/process_manager.h"
#include "level_flow_behaviours.h"
#include "platform/analytics/analytics.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "ui/arrow_mark.h"
#include "ui/guide.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Levels with an arrow mark 4 m ahead of the start and, where asked, an enemy 8 m ahead.
GameWorld::LevelRecipe Level(bool withEnemy) {
    // The recipe is called after Level() has returned, so the flag is captured by value. The int
    // argument is left unnamed and unused: every level built from one recipe gets the same
    // content.
    return [withEnemy](GameObject& root, int) {
        GameObject& mark = root.context().CreateObject("first-mark", &root.transform());
        mark.transform().SetLocalPosition({0.0f, 0.0f, 4.0f});
        (*root.context().templates().Find(std::string(kArrowMarkTemplate)))(mark);
        if (!withEnemy) return;
        GameObject& enemy = root.context().CreateObject("Enemy", &root.transform());
        enemy.SetTag(std::string(NameCode::Enemy));
        enemy.transform().SetLocalPosition({0.0f, 0.0f, 8.0f});
        enemy.AddComponent<FakeEnemy>();
    };
}

struct TutorialWorld {
    // The analytics service keeps its events in memory: nobody opened it on a folder.
    explicit TutorialWorld(bool withEnemy) : g(2, Level(withEnemy)) {
        g.Build();
        // Two frames after the build the tutorial has been entered and its start reported, which
        // the tests rely on without stepping again.
        g.Step(2);
    }

    ProcessManager& processes() { return *ProcessManager::Instance(); }
    MainCameraController& pan() { return *MainCameraController::Instance(); }
    // Looks the mark up afresh on each call, because a restart replaces the level and an older
    // pointer would belong to the previous one. Null when the current level has no such child.
    GameObject* Mark() {
        engine::Transform* t = g.levels().CurrentLevel()->transform().Find("first-mark");
        return t ? &t->gameObject() : nullptr;
    }
    // Turns each delivered progression into "status name" plus the score if it has one, such as
    // "start Tutorial" or "complete Tutorial 200". Events of other kinds are left out, so the
    // tests can compare the whole list.
    std::vector<std::string> Progressions() {
        std::vector<std::string> out;
        for (const auto& e : g.context().Service<engine::Analytics>().delivered())
            if (e.kind == engine::AnalyticsEvent::Kind::Progression)
                out.push_back(std::string(engine::StatusName(e.status)) + " " + e.progression02 +
                              (e.score ? " " + std::to_string(*e.score) : ""));
        return out;
    }
    // The pointer goes down in one frame and up in the next, so the game gets a step with the
    // pointer held instead of both events in a single step.
    void Press(const engine::Vector2& at) {
        auto& input = g.context().Service<engine::Input>();
        input.Queue({engine::InputEvent::Type::PointerDown, engine::InputEvent::kMouse, at});
        g.Step();
        input.Queue({engine::InputEvent::Type::PointerUp, engine::InputEvent::kMouse, at});
        g.Step();
    }

    GameWorld g;
};

}  // namespace

TEST(FirstRunTutorial, OnAFirstRunTheFirstLevelShowsItsMarksPansToTheEnemyAndReportsTheStart) {
    TutorialWorld w(true);
    const BaseProcess* current = w.processes().currentProcess.Get();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->processID, EnumProcess::Tutorial);
    EXPECT_EQ(w.Progressions(), std::vector<std::string>{"start Tutorial"});

    GameObject* mark = w.Mark();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf()) << "a fresh mark is shown once the tutorial enters";
    EXPECT_EQ(DataManager::GetKey("first-mark"), 1);

    EXPECT_EQ(w.pan().pansRunning(), 1);
    // The play camera is off for as long as the pan has the view; the level without an enemy shows
    // it left on.
    EXPECT_FALSE(w.g.scene().playCamera->enabled());
    EXPECT_NEAR(w.pan().costTime, 8.0f / w.pan().speed, 1e-4f) << "from the player to the enemy, 8 m, at pan speed";
    EXPECT_EQ(Guide::Instance()->target.Get(), w.g.levels().CurrentLevel()->transform().Find("Enemy"));
}

TEST(FirstRunTutorial, ALevelWithoutEnemiesGetsNoPan) {
    TutorialWorld w(false);
    ASSERT_EQ(w.processes().currentProcess->processID, EnumProcess::Tutorial);
    EXPECT_EQ(w.pan().pansRunning(), 0);
    EXPECT_TRUE(w.g.scene().playCamera->enabled());
    EXPECT_TRUE(w.Mark()->activeSelf());
}

TEST(FirstRunTutorial, RestartingTheLevelDuringTheTutorialNeitherEntersNorPansAgain) {
    TutorialWorld w(true);
    // 8.0 / 1.3 is about 6.2, so this waits four times that, about 24.6 seconds. The assertion
    // after it matters: with no pan left running, a count of 0 after the restart can only mean
    // that no new one began.
    w.g.StepSeconds(4.0 * 8.0 / 1.3);  // the pan is over
    ASSERT_EQ(w.pan().pansRunning(), 0);
    w.g.levels().ReStartLevel();
    w.g.Step(2);
    EXPECT_EQ(w.pan().pansRunning(), 0);
    EXPECT_EQ(w.Progressions(), std::vector<std::string>{"start Tutorial"});
    EXPECT_TRUE(w.Mark()->activeSelf()) << "the new level's mark reads its stored 1";
}

TEST(FirstRunTutorial, ReachingTheFinishCompletesItOnceAndPlayBegins) {
    TutorialWorld w(true);
    // No step follows before the checks, so the listeners must have completed the tutorial, stored
    // the done key and started play by the time EventTrigger returns.
    EventCenter::Instance()->EventTrigger(EventCode::ArriveFinishLine);
    EXPECT_EQ(w.Progressions(), (std::vector<std::string>{"start Tutorial", "complete Tutorial 200", "start Play"}));
    EXPECT_EQ(DataManager::GetKey(ProcessFlow::kDoneKey), 1);
    w.g.levels().NextLevel();
    w.g.Step(2);
    EventCenter::Instance()->EventTrigger(EventCode::ArriveFinishLine);
    EXPECT_EQ(w.Progressions().size(), 3u) << "play goes on; nothing more is reported";
}

TEST(FirstRunTutorial, OnceDoneTheFirstLevelStartsWithPlayAndMarksStayHidden) {
    GameWorld g(2, Level(true));
    g.Build();
    // The key has to be stored after Build() and before the first step, since the process is
    // chosen during the steps. TutorialWorld steps in its constructor, which would be too late, so
    // this test builds its own GameWorld.
    DataManager::SetKey(ProcessFlow::kDoneKey, 1);
    g.Step(2);
    EXPECT_EQ(ProcessManager::Instance()->currentProcess->processID, EnumProcess::Play);
    EXPECT_EQ(MainCameraController::Instance()->pansRunning(), 0);
    EXPECT_FALSE(g.levels().CurrentLevel()->transform().Find("first-mark")->gameObject().activeSelf());
}

TEST(FirstRunTutorial, TheFirstThrowBringsUpTheTapHintButAPressOnTheSettingsButtonDoesNot) {
    TutorialWorld w(true);
    engine::Transform* hint = GameScreenPart(*w.g.scene().uiManager.Get(), "TapToStart");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->gameObject().activeSelf());
    // The settings button, top left of a 540 x 960 screen (half the canvas's units).
    w.Press({50.0f, 960.0f - 50.0f});
    EXPECT_FALSE(hint->gameObject().activeSelf());
    w.Press({270.0f, 300.0f});
    EXPECT_TRUE(hint->gameObject().activeSelf());
}
