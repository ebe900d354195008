// The game in a poor environment: no sound device, no haptics, no display, a data folder it cannot write, a
// level folder that is missing or holds a broken level. It says so and plays on, or ends with one line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game_process.h"
#include "store_files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace reliability_test;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

// A run in a window (SDL's offscreen driver) that a script closes after 30 frames.
GameProcess WindowRun(const fs::path& folder) {
    const fs::path script = folder / "thirty_frames.json";
    WriteBytes(script, R"({"events": [{"frame": 10, "tap": [270, 480]}, {"frame": 30, "key": "d"}]})");
    GameProcess game;
    game.args = {"--window-input", script.string(), "--data-dir", (folder / "data").string()};
    return game;
}

bool NoOffscreenGl(const GameProcess::Result& run) {
    return run.exitCode == 1 && run.output.find("dartblink:") != std::string::npos &&
           run.output.find("OpenGL") != std::string::npos;
}

TEST(BadEnvironment, NoSoundDeviceAndNoHapticsPlayOnInSilence) {
    testing_support::TempFolder folder;
    GameProcess game = WindowRun(folder.path());
    // The software GL driver's compiled shader code is freed by nobody at exit, and has no module a leak
    // suppression could name.
    game.environment = {{"SDL_VIDEODRIVER", "offscreen"},
                        {"SDL_AUDIODRIVER", "no-such-driver"},
                        {"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1:intercept_tls_get_addr=0"}};
    // Haptics go to a game controller's rumble; there is none, and the developer log shows each call all the same.
    game.args.push_back("--dev");
    const GameProcess::Result run = game.Run();
    if (NoOffscreenGl(run)) GTEST_SKIP() << "no offscreen OpenGL here: " << run.output;
    EXPECT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.output;
    EXPECT_THAT(run.output, MatchesRegex("(.*\n)?[^\n]*audio: no sound device \\([^\n]*\\); sound is off, the game "
                                         "plays on\n(.|\n)*"));
}

TEST(BadEnvironment, NoDisplayIsOneLineAndExitCode1) {
    GameProcess game;
    game.environment = {{"SDL_VIDEODRIVER", "no-such-driver"}};
    const GameProcess::Result run = game.Run();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, MatchesRegex("dartblink: [^\n]*no display to open a window on[^\n]*\n")) << run.output;
}

TEST(BadEnvironment, ADataFolderThatCannotBeWrittenPlaysFromMemoryAndSaysSo) {
    testing_support::TempFolder folder;
    const fs::path data = folder.path() / "data";
    fs::create_directories(data);
    fs::permissions(folder.path(), fs::perms::all);
    fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    GameProcess game;
    game.args = {"--headless", "--autoplay", "--frames", "600", "--data-dir", data.string()};
    game.withoutRoot = true;
    const GameProcess::Result run = game.Run();
    if (run.exitCode == 126) GTEST_SKIP() << "cannot become the user nobody";
    EXPECT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.output;
    EXPECT_THAT(run.output, MatchesRegex("(.*\n)?[^\n]*settings store: [^\n]*cannot be written[^\n]*settings live "
                                         "in memory for this run\n(.|\n)*ran 600 frames headless(.|\n)*"));
    EXPECT_TRUE(fs::is_empty(data));
}

// The shipped level folder beside a copy of the executable: the game finds its assets there first.
class ShippedLevelFolder : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(RELIABILITY_WORK_DIR) / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        fs::create_directories(Levels());
        fs::copy(fs::path(DARTBLINK_SOURCE_DIR) / "assets" / "levels", Levels(), fs::copy_options::recursive);
        std::error_code linked;
        fs::create_hard_link(GamePath(), Game(), linked);
        if (linked) fs::copy_file(GamePath(), Game());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Levels() const { return root_ / "assets" / "levels"; }
    std::string Game() const { return (root_ / "bin" / "dartblink").string(); }

    GameProcess::Result Run(std::vector<std::string> args) const {
        GameProcess game;
        game.executable = Game();
        game.args = std::move(args);
        return game.Run();
    }

    fs::path root_;
};

TEST_F(ShippedLevelFolder, ABrokenLevelIsReportedAndSkippedAndTheOthersPlay) {
    // The second level names a coin template that does not exist.
    std::string canal = ReadBytes(Levels() / "02_canal.json");
    const std::size_t coin = canal.find("\"Coin\"");
    ASSERT_NE(coin, std::string::npos);
    canal.replace(coin, 6, "\"Ruby\"");
    WriteBytes(Levels() / "02_canal.json", canal);
    const std::string data = (root_ / "data").string();

    const GameProcess::Result check = Run({"--check-levels"});
    EXPECT_EQ(check.exitCode, 2) << check.output;
    EXPECT_THAT(check.output, MatchesRegex("[^\n]*02_canal.json: /coins/[0-9]+/template: [^\n]*Ruby[^\n]*\n"));

    // Level 2 is what the third file holds now.
    const GameProcess::Result run = Run({"--headless", "--autoplay", "--until-level", "3", "--frames", "20000",
                                         "--data-dir", data, "--events", (root_ / "events.jsonl").string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("02_canal.json: /coins/"));
    const std::string events = ReadBytes(root_ / "events.jsonl");
    EXPECT_THAT(events, HasSubstr("\"level_loaded\",\"level\":2,\"template\":\"Chasers\""));
    EXPECT_THAT(events, testing::Not(HasSubstr("\"template\":\"Canal\"")));
}

TEST_F(ShippedLevelFolder, AMissingOrEmptyLevelFolderIsOneLine) {
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing" : "empty");
        const fs::path folder = root_ / "other_levels";
        fs::remove_all(folder);
        if (!missing) fs::create_directories(folder);
        const GameProcess::Result run =
            Run({"--headless", "--frames", "5", "--levels", folder.string(), "--data-dir", (root_ / "data").string()});
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_THAT(run.output, MatchesRegex("(\\[info\\][^\n]*\n)*dartblink: [^\n]*" + folder.string() +
                                             "[^\n]*\n(\\[info\\][^\n]*\n)*"));
    }
}

}  // namespace
