/*
 * Runs DataManager's static helpers, and DebugManager's wipe key and log switch, through several
 * launches that share one temporary settings folder. Launch replaces the world, opens the settings
 * store on that folder and adds the managers; the tests then compare what the helpers answer with
 * what the raw store holds. Stored keys carry over from launch to launch, while the game record
 * lives in memory and starts from its default in a new world. The key helpers need a DataManager
 * in the current context and throw without one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/data_manager.h"
#include "data/debug_manager.h"
#include "data/settings_keys.h"
#include "framework/func_manager.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "platform/input/input.h"
#include "platform/store/settings_service.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using engine::LogCapture;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// One launch of the game after another, on one data folder.
class DataManagerTest : public ::testing::Test {
protected:
    // A fresh world in scene `scene` with the manager object (DataManager filed by FuncManager).
    void Launch(const std::string& scene = "S") {
        // The old world goes first: make_unique alone would build the new one while the old still
        // lived.
        world_.reset();
        engine::EngineOptions options;
        options.sceneName = scene;
        world_ = std::make_unique<TestWorld>(1.0 / 60.0, options);
        // The store is opened on the shared folder before the managers are added, so they are
        // created on what the last launch left.
        world_->context().Service<engine::SettingsService>().Open(folder_.path());
        engine::GameObject& managers = world_->Create("Managers");
        managers.AddComponent<DataManager>();
        managers.AddComponent<FuncManager>();
    }
    TestWorld& world() { return *world_; }
    engine::SettingsStore& store() { return world_->context().Service<engine::SettingsService>().store(); }

private:
    // Declared before world_, so it is destroyed after it and the folder outlasts the store opened
    // on it.
    TempFolder folder_;
    std::unique_ptr<TestWorld> world_;
};

}  // namespace

TEST_F(DataManagerTest, AFreshInstallReadsTheDefaults) {
    Launch();
    EXPECT_EQ(&FuncManager::GetManager<DataManager>(),
              world().context().scene().Find("Managers")->GetComponent<DataManager>());
    EXPECT_EQ(SettingsKeys::LevelNum.Read(store()), 1);
    EXPECT_EQ(SettingsKeys::TotalMoney.Read(store()), 0);
    EXPECT_EQ(SettingsKeys::Sound.Read(store()), 1);
    EXPECT_EQ(SettingsKeys::Vibrator.Read(store()), 1);
    EXPECT_EQ(SettingsKeys::VibratorEnable.Read(store()), 1);
    // These getters answer -1 for a key that was never stored, where the settings above have
    // defaults of their own.
    EXPECT_EQ(DataManager::GetKey("Hint"), -1);
    EXPECT_EQ(DataManager::GetFloatKey("Hint"), -1.0f);
    EXPECT_EQ(DataManager::GetCommonKey("Hint"), -1);
}

TEST_F(DataManagerTest, SceneKeysArePrefixedWithTheSceneNameAndCommonKeysAreNot) {
    Launch("S");
    DataManager::SetKey("K", 1);
    // Scene "S" and key "K" make "SK". The fallback -5 differs from both 1 and -1, so a missing
    // key could not pass.
    EXPECT_EQ(store().GetInt("SK", -5), 1);
    EXPECT_FALSE(store().HasKey("K"));
    EXPECT_EQ(DataManager::GetKey("K"), 1);
    EXPECT_EQ(DataManager::GetCommonKey("K"), -1);

    DataManager::SetCommonKey("K", 3);
    EXPECT_EQ(store().GetInt("K"), 3);
    EXPECT_EQ(DataManager::GetKey("K"), 1);

    DataManager::SetFloatKey("F", 0.5f);
    EXPECT_EQ(store().GetFloat("SF"), 0.5f);
    EXPECT_EQ(DataManager::GetFloatKey("F"), 0.5f);
    EXPECT_EQ(DataManager::GetKey("F"), -1) << "a float key read as an integer is absent";

    // The folder is the same, but GetKey("K") now looks for "TK", which nobody wrote; the common
    // key has no prefix and still answers 3.
    Launch("T");
    EXPECT_EQ(DataManager::GetKey("K"), -1) << "another scene, another key";
    EXPECT_EQ(DataManager::GetCommonKey("K"), 3);
}

// The callback runs on each call and is told whether to show: a fresh key and a stored 1 give
// true, 0 and 7 give false.
TEST_F(DataManagerTest, DoOnceWithAFlagShowsUntilMarkedDone) {
    Launch();
    std::vector<bool> calls;
    const auto record = [&](bool show) { calls.push_back(show); };
    DataManager::DoOnce("Tip", record);
    EXPECT_EQ(store().GetInt("STip"), 1) << "a fresh key is stored as 1";
    DataManager::DoOnce("Tip", record);
    DataManager::SetKey("Tip", 0);  // the player reached the marker
    DataManager::DoOnce("Tip", record);
    DataManager::SetKey("Tip", 7);
    DataManager::DoOnce("Tip", record);
    EXPECT_EQ(calls, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(store().GetInt("STip"), 7) << "DoOnce writes only a fresh key";
}

// An action without a parameter runs only while the scene's key is fresh, and logs one line when
// it does. The same key in scene "T" is a different stored key, so there it runs again.
TEST_F(DataManagerTest, DoOnceWithAPlainActionRunsOncePerSceneAndKey) {
    Launch("S");
    LogCapture log;
    int runs = 0;
    const auto action = [&] { ++runs; };
    DataManager::DoOnce("Hint", action);
    DataManager::DoOnce("Hint", action);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"DoOnceHint"});

    Launch("S");
    DataManager::DoOnce("Hint", action);
    EXPECT_EQ(runs, 1) << "the flag survives the run";
    Launch("T");
    DataManager::DoOnce("Hint", action);
    EXPECT_EQ(runs, 2);
}

TEST_F(DataManagerTest, UpdateDataWritesTheRecordAsJsonAndEachRunStartsFromTheDefault) {
    Launch();
    EXPECT_EQ(DataManager::gameData().player.Money.ToString(), "80");
    EXPECT_FALSE(store().HasKey("Data")) << "creation makes the record, it writes nothing";

    // This is a copy, so adding 10 leaves the current record at 80 until UpdateData takes the copy
    // over.
    GameData record = DataManager::gameData();
    record.player.Money += 10;
    GameData& kept = DataManager::UpdateData(record);
    EXPECT_EQ(&kept, &DataManager::gameData());
    EXPECT_EQ(kept.player.Money.ToString(), "90");
    EXPECT_EQ(store().GetString("Data"), R"({"player":{"TurnSpeed":1.5,"Speed":4,"Money":90}})");

    // Without an argument the current record returns to the default. Nothing is written: the last
    // check still finds 90 in the store.
    DataManager::UpdateData();
    EXPECT_EQ(DataManager::gameData().player.Money.ToString(), "80");

    // An edit in place makes 81 in memory only, and the next launch drops it.
    DataManager::gameData().player.Money += 1;
    Launch();
    EXPECT_EQ(DataManager::gameData().player.Money.ToString(), "80") << "the stored record is not read back";
    EXPECT_EQ(store().GetString("Data"), R"({"player":{"TurnSpeed":1.5,"Speed":4,"Money":90}})");
}

TEST_F(DataManagerTest, TheHelpersNeedADataManager) {
    TestWorld world;
    EXPECT_THROW(DataManager::GetKey("K"), engine::MissingKeyError);
    EXPECT_THROW(DataManager::SetCommonKey("K", 1), engine::MissingKeyError);
    EXPECT_THROW(DataManager::DoOnce("K", [](bool) {}), engine::MissingKeyError);
}

TEST_F(DataManagerTest, TheDKeyWipesTheStoreAndTheNextLaunchStartsFresh) {
    Launch();
    // The three values differ from what a fresh store answers (1, 1 and -1), so the wipe shows in
    // each of them after the relaunch.
    SettingsKeys::LevelNum.Write(store(), 4);
    SettingsKeys::Sound.Write(store(), 0);
    DataManager::SetKey("Tip", 0);
    world().Create("Debug").AddComponent<DebugManager>();
    auto& input = world().context().Service<engine::Input>();
    // Queued events are taken up by a later Step, so each key needs one before its effect can be
    // checked.
    const auto key = [&](engine::InputEvent::Type type, engine::KeyCode code) {
        engine::InputEvent event;
        event.type = type;
        event.key = code;
        input.Queue(event);
    };
    key(engine::InputEvent::Type::KeyDown, engine::KeyCode::S);
    world().Step(2);
    EXPECT_EQ(SettingsKeys::LevelNum.Read(store()), 4) << "another key wipes nothing";

    LogCapture log;
    key(engine::InputEvent::Type::KeyDown, engine::KeyCode::D);
    world().Step();
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"DeleteAll:------------------------------------"});
    EXPECT_FALSE(store().HasKey(NameCode::LevelNum));
    // No KeyUp was queued, so D stays down for the next three frames. A wipe in each of them would
    // lose this 5.
    SettingsKeys::TotalMoney.Write(store(), 5);
    world().Step(3);
    EXPECT_EQ(SettingsKeys::TotalMoney.Read(store()), 5) << "a held key wipes once, when it goes down";

    Launch();
    EXPECT_EQ(SettingsKeys::LevelNum.Read(store()), 1);
    EXPECT_EQ(SettingsKeys::Sound.Read(store()), 1);
    EXPECT_EQ(DataManager::GetKey("Tip"), -1);
}

TEST_F(DataManagerTest, TheDebugManagerSwitchesTheLogAtStart) {
    // The log switch is static and would stay off for later tests; the destructor turns it on
    // again however this test ends.
    struct RestoreLog {
        ~RestoreLog() { engine::Debug::SetLogEnabled(true); }
    } restore;
    Launch();
    // The flag is set after creation but before the first Step, where the component starts. So
    // "before start" is still logged; after that plain lines and warnings are dropped and errors
    // still pass.
    world().Create("Debug").AddComponent<DebugManager>().logEnabled = false;
    LogCapture log;
    engine::Debug::Log("before start");
    world().Step();
    engine::Debug::Log("after start");
    engine::Debug::LogWarning("a warning");
    engine::Debug::LogError("an error");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"before start", "an error"}));
}

TEST(DataManagerAcrossContexts, ANewContextStartsFromTheDefaultRecord) {
    {
        // The block ends the first world before the second is made, so the 85 could only reach the
        // second through static state.
        TestWorld first;
        first.Create("Managers").AddComponent<DataManager>();
        DataManager::gameData().player.Money += 5;
        EXPECT_EQ(DataManager::gameData().player.Money.ToString(), "85");
    }
    TestWorld second;
    EXPECT_EQ(DataManager::gameData().player.Money.ToString(), "80") << "before this context's DataManager is made";
    // The record can be read without a DataManager, the stored keys cannot.
    EXPECT_THROW(DataManager::GetKey("Hint"), engine::MissingKeyError);
}
