/*
 * Plays generated levels through the full game scene to check which template is chosen, what
 * number is shown and stored, and what is reset when one level replaces another. Stored values go
 * in before Build, because the first level is made there; enemy counts and event log checks need a
 * Step afterwards, since start steps and log writes happen within a frame. Recipes place small
 * behaviours inside each level instance, and those report back through shared pointers, counters
 * or the level manager itself.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/settings_keys.h"
#include "game_world.h"
#include "level/file/level_message.h"
#include "level/level_manager.h"
#include "level_flow_behaviours.h"
#include "platform/routine/routine.h"
#include "platform/ui/text.h"

using engine::GameObject;

namespace {

std::string Label(GameWorld& g) { return g.scene().levelLabel->text; }

bool Contains(const std::string& line, const std::string& fragment) { return line.find(fragment) != std::string::npos; }

}  // namespace

// Numbers 1 to 10 pick the template of that number. For 11 and 123 the label and LevelNum keep the
// stored value, while the template is any of the ten registered. The number is padded to two
// digits, not cut to them, hence Level 123.
TEST(LevelManager, PlaysTheStoredLevelAndPastTheEndOneAtRandom) {
    struct Case {
        int stored;
        std::string label;
        std::string level;  // empty: any of the ten
    };
    const Case cases[] = {{1, "Level 01", "Level_01"},
                          {7, "Level 07", "Level_07"},
                          {10, "Level 10", "Level_10"},
                          {11, "Level 11", ""},
                          {123, "Level 123", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GameWorld g(10);
        SettingsKeys::LevelNum.Write(g.store(), c.stored);
        g.Build();
        g.Step();  // the event log is written at the end of the frame
        GameObject* level = g.levels().CurrentLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(Label(g), c.label);
        EXPECT_EQ(g.levels().LevelNum(), c.stored);
        if (!c.level.empty()) {
            EXPECT_EQ(level->name(), c.level);
        } else {
            const auto& names = g.levelNames();
            EXPECT_NE(std::find(names.begin(), names.end(), level->name()), names.end())
                << level->name() << " is named exactly after its template";
        }
        EXPECT_EQ(&level->transform().parent()->gameObject(), g.levels().levelParent.Get());
        EXPECT_EQ(g.levels().levelParent->name(), "LevelParent");
        ASSERT_EQ(g.Events("level_loaded").size(), 1u);
        EXPECT_TRUE(Contains(g.Events("level_loaded")[0],
                             "\"level\":" + std::to_string(c.stored) + ",\"template\":\"" + level->name() + "\""));
    }
}

TEST(LevelManager, WithoutIsUsePreTheGameStartsAtLevelOne) {
    GameWorld g(3);
    SettingsKeys::LevelNum.Write(g.store(), 3);
    GameObject& o = g.world().Create("LevelManager");
    // The object stays inactive while the component is added, so its creation step waits until
    // levels has been filled in; SetActive(true) then makes the first level at once.
    o.SetActive(false);
    auto& levels = o.AddComponent<LevelManager>();
    levels.levels = g.levelNames();
    o.SetActive(true);
    EXPECT_EQ(levels.LevelNum(), 1);
    EXPECT_EQ(levels.CurrentLevel()->name(), "Level_01");
}

TEST(LevelManager, AChosenStartLevelWinsOverTheStoreAndLeavesItAlone) {
    GameWorld g(3);
    SettingsKeys::LevelNum.Write(g.store(), 1);
    // The start level counts from one, and the default 0 of Build leaves the choice to the store.
    // Here 3 beats the stored 1, which must still read 1 afterwards.
    g.Build(3);
    EXPECT_EQ(g.levels().CurrentLevel()->name(), "Level_03");
    EXPECT_EQ(Label(g), "Level 03");
    EXPECT_EQ(SettingsKeys::LevelNum.Read(g.store()), 1);
}

TEST(LevelManager, ARestartAfterARandomLevelReplaysItsTemplateWithTheSameNumber) {
    GameWorld g(10);
    SettingsKeys::LevelNum.Write(g.store(), 11);
    g.Build();
    g.Step();
    // An instance is named after its template, so equal names mean the same template. With ten to
    // draw from, three fresh even draws would all match only once in a thousand times.
    const std::string drawn = g.levels().CurrentLevel()->name();
    for (int i = 0; i < 3; ++i) {
        g.levels().ReStartLevel();
        g.Step();
        EXPECT_EQ(g.levels().CurrentLevel()->name(), drawn);
    }
    EXPECT_EQ(Label(g), "Level 11");
    EXPECT_EQ(g.levels().LevelNum(), 11);
    EXPECT_EQ(SettingsKeys::LevelNum.Read(g.store()), 11);
    EXPECT_EQ(g.Events("level_restarted").size(), 3u);
    EXPECT_TRUE(Contains(g.Events("level_restarted")[0], "\"level\":11"));
    EXPECT_EQ(g.levels().levelParent->transform().childCount(), 1) << "replaced levels are gone";
}

TEST(LevelManager, AnAdvanceStoresTheNewNumberBeforeTheNextLevelIsMade) {
    auto seen = std::make_shared<std::vector<int>>();
    // OnCreate dereferences seen, so this relies on creation steps running after the recipe has
    // assigned it.
    GameWorld g(3, [seen](GameObject& root, int) { root.AddComponent<StoreReader>().seen = seen; });
    g.Build();
    g.Step();
    g.levels().NextLevel();
    // Each level reads the store as it is made: 1 by default for the first, then 2. Storing the
    // number after making the level would give 1, 1.
    EXPECT_EQ(*seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(g.levels().CurrentLevel()->name(), "Level_02");
    EXPECT_EQ(Label(g), "Level 02");
    g.Step();
    ASSERT_EQ(g.Events("level_advanced").size(), 1u);
    EXPECT_TRUE(Contains(g.Events("level_advanced")[0], "\"level\":2"));
    EXPECT_TRUE(Contains(g.Events("level_loaded").back(), "\"level\":2,\"template\":\"Level_02\""));
}

TEST(LevelManager, AReplacedLevelIsDeactivatedAtOnceAndDestroyedAtTheEndOfTheFrame) {
    GameWorld g(2, [](GameObject& root, int) {
        root.context().CreateObject("Enemy", &root.transform()).AddComponent<FakeEnemy>();
    });
    g.Build();
    g.Step();
    GameObject* old = g.levels().CurrentLevel();
    auto& holder = g.world().Create("Arrow").AddComponent<HandleHolder>();
    holder.target = old->transform().Find("Enemy")->gameObject();
    // A handle is needed because the raw pointer old dangles once the level is destroyed, whereas
    // the handle then tests false.
    const engine::Handle<GameObject> oldLevel(old);
    g.Step();
    EXPECT_EQ(holder.framesSeenAlive, 1);

    g.levels().NextLevel();
    EXPECT_FALSE(oldLevel->activeSelf()) << "deactivated at once";
    EXPECT_EQ(g.levels().levelParent->transform().childCount(), 2);
    g.Step();  // the frame in which it was replaced ends
    EXPECT_FALSE(oldLevel) << "destroyed at the end of the frame";
    EXPECT_FALSE(holder.target) << "a handle to one of its enemies reads empty";
    EXPECT_EQ(g.levels().levelParent->transform().childCount(), 1);
    g.Step(2);
    EXPECT_EQ(holder.framesSeenAlive, 2) << "still there, inactive, in the frame it was replaced";
    EXPECT_EQ(holder.framesSeenEmpty, 2) << "then empty, and its holder does nothing with it";
}

TEST(LevelManager, EnemiesCountThemselvesInAndMoveTheBarAsTheyDie) {
    GameWorld g(1, [](GameObject& root, int) {
        for (int i = 0; i < 3; ++i) root.context().CreateObject("Enemy", &root.transform()).AddComponent<FakeEnemy>();
    });
    g.Build();
    // Enemies count themselves in at OnStart, so between Build and the first frame the count is
    // still zero and the level looks finished.
    EXPECT_TRUE(g.levels().CanEnterNextLevel()) << "before the enemies' start steps nobody is counted";
    g.Step();
    ASSERT_EQ(g.Events("level_started").size(), 1u);
    EXPECT_TRUE(Contains(g.Events("level_started")[0], "\"level\":1,\"template\":\"Level_01\",\"enemies\":3"));
    EXPECT_EQ(g.levels().enemyTotalCount, 3);
    EXPECT_FALSE(g.levels().CanEnterNextLevel());
    const auto enemies = g.levels().CurrentLevel()->GetComponentsInChildren<FakeEnemy>();
    // The bar shows the share of dead enemies: with three, the first death gives 1/3, the second
    // 2/3 and the last 1.
    const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        enemies[static_cast<std::size_t>(i)]->Die();
        EXPECT_FLOAT_EQ(g.scene().progressFill->fillAmount(), expected[i]);
    }
    EXPECT_TRUE(g.levels().CanEnterNextLevel());

    g.levels().ReStartLevel();
    // The new enemies have not started yet, so the total is zero until the next Step; keeping the
    // old total of 3 would let it grow to 6.
    EXPECT_EQ(g.levels().enemyTotalCount, 0);
    EXPECT_FLOAT_EQ(g.scene().progressFill->fillAmount(), 0.0f) << "the UI is reset for the fresh level";
    g.Step();
    EXPECT_EQ(g.levels().enemyCurrentCount, 3);
}

TEST(LevelManager, AFreshLevelResetsThePlayerThenTheGameManagerThenTheUi) {
    GameWorld g(2);
    g.Build();
    g.Step();
    UIManager& ui = *g.scene().uiManager.Get();
    int playerResets = 0;
    // The callback runs in the middle of the reset. Both flags were raised beforehand, so finding
    // them still set shows that the game manager and the UI are reset after the player.
    g.levels().player.init = [&] {
        ++playerResets;
        EXPECT_TRUE(g.game().isChangeCamera) << "the game manager is reset after the player";
        EXPECT_TRUE(ui.reStartPanel->activeSelf()) << "the UI is reset last";
    };
    for (const bool advance : {false, true}) {
        g.game().isChangeCamera = true;
        ui.reStartPanel->SetActive(true);
        if (advance)
            g.levels().NextLevel();
        else
            g.levels().ReStartLevel();
        EXPECT_FALSE(g.game().isChangeCamera);
        EXPECT_FALSE(ui.reStartPanel->activeSelf());
    }
    // One call for each way of replacing the level; without this check the expectations inside the
    // callback could be skipped unnoticed.
    EXPECT_EQ(playerResets, 2);
}

namespace {

int routinesRun = 0;

// The co_await makes this a coroutine. The counter is raised in its body, so calling the function
// must not count by itself: the expected 0 depends on the body starting only when something runs
// the routine.
engine::Routine CountedRoutine() {
    ++routinesRun;
    co_await engine::NextFrame{};
}

// A level object that, while the level is built, hands the level manager routines it may run in play.
class RoutineAsker : public engine::Behaviour {
protected:
    void OnCreate() override {
        for (int i = 0; i < 3; ++i) LevelManager::Instance()->NeedRoutine(CountedRoutine());
    }
};

}  // namespace

// The routines a level's objects hand over while it is built only hold their frames for the routines of play:
// none of them runs, at the build, in the frames after it, or at a restart; one asked for later is ignored.
TEST(LevelManager, RoutinesHandedOverWhileALevelIsBuiltNeverRun) {
    routinesRun = 0;
    GameWorld g(1, [](GameObject& root, int) { root.AddComponent<RoutineAsker>(); });
    g.Build();
    g.Step(3);
    g.levels().ReStartLevel();
    g.Step(3);
    g.levels().NeedRoutine(CountedRoutine());
    g.Step(2);
    EXPECT_EQ(routinesRun, 0);
    EXPECT_EQ(g.levels().CurrentLevel()->name(), "Level_01");
}
