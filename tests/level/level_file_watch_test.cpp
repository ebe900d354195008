#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/game_templates.h"
#include "framework/event_log.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "level/level_file_watch.h"
#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

// A small level: ground, a finish line, and the coins given.
std::string LevelText(const std::string& name, const std::string& coins) {
    return R"({"name": ")" + name + R"(",
  "ground": [{"position": [0, -1, 10], "size": [12, 1, 32]}],
  "playerStart": {"position": [0, 0, 0]},
  "playerEnd": {"position": [0, 0, 23]},
  "finishLine": {"position": [0, 0, 20]},
  "coins": [)" +
           coins + "]}";
}

const std::string kOneCoin = R"({"template": "Coin", "position": [2, 0, 6]})";
const std::string kTwoCoins = kOneCoin + R"(, {"template": "Coin", "id": "bonus", "position": [-2, 0, 12]})";

// The game scene playing one level file, with the author's watch on the file: run in-process, with no input, as
// `--dev --level-file` does.
class WatchedLevel {
public:
    WatchedLevel() : path_((folder_.path() / "level.json").string()) {
        world_.context().Service<engine::Screen>().Set(540, 960);
        EventLog::Of(world_.context()).KeepInMemory();
        Write(LevelText("Watched", kOneCoin));
        auto catalog = std::make_shared<LevelTemplateCatalog>();
        RegisterGameTemplates(world_.context(), *catalog);
        LevelErrors errors;
        std::vector<LevelDescription> levels;
        levels.push_back(*LoadLevelFile(path_, *catalog, errors));
        GameSceneOptions options;
        options.levels = RegisterLevelTemplates(world_.context(), std::move(levels), *catalog).names;
        scene_ = BuildGameScene(world_.context(), options);
        watch_ = &world_.Create("LevelFileWatch").AddComponent<LevelFileWatch>();
        watch_->path = path_;
        watch_->templateName = options.levels.front();
        watch_->catalog = catalog;
        world_.Step();
    }

    // Rewrites the file as an editor saves it, with a modification time of its own (so that an edit within the
    // file system's clock tick is still seen as one).
    void Write(const std::string& text) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
        stamp_ += std::chrono::seconds(1);
        std::filesystem::last_write_time(path_, stamp_);
    }

    void StepSeconds(double seconds) { world_.StepSeconds(seconds); }
    engine::GameObject* level() { return scene_.levelManager->CurrentLevel(); }
    int Coins() {
        engine::GameObject* current = level();
        if (!current) return -1;
        engine::Transform* coins = current->transform().Find("Coins");
        return coins ? coins->childCount() : -1;
    }
    std::vector<std::string> Loaded() {
        std::vector<std::string> found;
        for (const std::string& line : EventLog::Of(world_.context()).lines())
            if (line.find("\"event\":\"level_loaded\"") != std::string::npos) found.push_back(line);
        return found;
    }
    const std::string& path() const { return path_; }
    LevelFileWatch& watch() { return *watch_; }

private:
    testing_support::TempFolder folder_;
    testing_support::TestWorld world_;
    std::string path_;
    std::filesystem::file_time_type stamp_ = std::filesystem::file_time_type::clock::now();
    GameScene scene_;
    LevelFileWatch* watch_ = nullptr;
};

}  // namespace

// A saved edit is played within a fraction of a second, as a restart would play it; an unchanged file is left
// alone however long the game runs.
TEST(LevelFileWatch, AValidEditReplacesTheLevelAsARestartDoes) {
    engine::LogCapture log;
    WatchedLevel level;
    ASSERT_EQ(level.Coins(), 1);
    engine::GameObject* before = level.level();
    level.StepSeconds(2.0);
    EXPECT_EQ(level.level(), before);
    EXPECT_EQ(level.Loaded().size(), 1u);

    level.Write(LevelText("Watched", kTwoCoins));
    level.StepSeconds(0.5);
    EXPECT_EQ(level.Coins(), 2);
    EXPECT_NE(level.level(), before);
    ASSERT_EQ(level.Loaded().size(), 2u);
    EXPECT_NE(level.Loaded().back().find("\"level\":1,\"template\":\"Watched\""), std::string::npos)
        << level.Loaded().back();
    EXPECT_TRUE(log.Contains("reloaded '" + level.path() + "'"));

    // A new name is the level's from then on; the next edit replaces it again.
    level.Write(LevelText("Renamed", kOneCoin));
    level.StepSeconds(0.5);
    ASSERT_TRUE(level.level());
    EXPECT_EQ(level.level()->name(), "Renamed");
    EXPECT_EQ(level.Coins(), 1);
    level.Write(LevelText("Renamed", kTwoCoins));
    level.StepSeconds(0.5);
    EXPECT_EQ(level.Coins(), 2);
    EXPECT_EQ(level.Loaded().size(), 4u);
}

// An edit that does not make a level keeps the one in play and says what is wrong in the loader's own lines,
// "FILE: /pointer: ..."; the next good save is played.
TEST(LevelFileWatch, AnInvalidEditKeepsTheLevelAndLogsItsProblems) {
    struct Case {
        std::string text;
        std::string line;  // a fragment of the error line, after the file's name
    };
    const Case cases[] = {
        {R"({"name": "Watched", "coins": [)", ": /"},  // saved half-way
        {LevelText("Watched", R"({"template": "Ruby", "position": [0, 0, 1]})"), ": /coins/0/template: "},
        {LevelText("Watched", R"({"template": "Coin", "position": [0, 0]})"), ": /coins/0/position: "},
        {LevelText("Player", kOneCoin), ": /name: expected a level name that no template has"},
    };
    engine::LogCapture log;
    WatchedLevel level;
    for (const Case& c : cases) {
        log.Clear();
        engine::GameObject* before = level.level();
        const std::size_t loaded = level.Loaded().size();
        level.Write(c.text);
        level.StepSeconds(0.5);
        EXPECT_EQ(level.level(), before) << c.text;
        EXPECT_EQ(level.Loaded().size(), loaded) << c.text;
        EXPECT_TRUE(log.Contains(level.path() + c.line)) << c.text;
        EXPECT_TRUE(log.Contains("was not reloaded; the level in play stays")) << c.text;
    }
    level.Write(LevelText("Watched", kTwoCoins));
    level.StepSeconds(0.5);
    EXPECT_EQ(level.Coins(), 2);
}

// A file that vanishes (an editor saving by rename) is one line, and is read again once it is back.
TEST(LevelFileWatch, AFileThatGoesAwayForAMomentIsReadAgainWhenItIsBack) {
    engine::LogCapture log;
    WatchedLevel level;
    engine::GameObject* before = level.level();
    std::filesystem::remove(level.path());
    level.StepSeconds(1.0);
    EXPECT_EQ(level.level(), before);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);
    EXPECT_TRUE(log.Contains("cannot look at '" + level.path() + "'"));
    level.Write(LevelText("Watched", kTwoCoins));
    level.StepSeconds(0.5);
    EXPECT_EQ(level.Coins(), 2);
}
