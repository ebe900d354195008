/*
 * Draws small levels through the level picture tool and checks the exit code, the messages and the
 * PNG files it leaves behind. The fixture prepares the video environment, a temporary folder and
 * the options; a test adds its level files, calls the tool once and reads the pictures back from
 * disk. Code 0 is expected when the levels are drawn and 2 when some could not be, while 1 is
 * taken to mean that there is no OpenGL and skips the test. Argument parsing is tested apart from
 * this, with no drawing.
 */
#include "level_shots/level_shots_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/gl_drivers.h"
#include "support/temp_folder.h"

namespace {

using testing::HasSubstr;

// Start, wall, finish line and end follow one another along z at -15, 8, 15 and 18. Both drawing
// tests use this level, so making it unplayable breaks both.
constexpr const char* kLevel = R"({
    "ground": [{"position": [0, -1, 0], "size": [12, 1, 40]}],
    "walls": [{"position": [0, 0, 8], "size": [4, 1.5, 1]}],
    "playerStart": {"position": [0, 0, -15]},
    "playerEnd": {"position": [0, 0, 18]},
    "finishLine": {"position": [0, 0, 15]}
})";

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the path is handed to the tool.
std::string Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
    return path.string();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Asks for three channels whatever the file holds, so a pixel is always three bytes and rows have
// no padding: 270 by 480 gives 388,800 bytes. A file that cannot be read leaves rgb empty.
Picture Read(const std::filesystem::path& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &p.width, &p.height, &channels, 3);
    if (data) p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3u);
    stbi_image_free(data);
    return p;
}

class LevelShots : public testing::Test {
protected:
    void SetUp() override {
        // Drivers and the SDL variable must be set before the tool starts its video, since SDL
        // reads the variable at that moment. The last argument, 1, replaces a value already in the
        // environment.
        testing_support::PinGlDrivers();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Nothing here creates this folder, so pictures found in it show that the tool made it.
        options.outDir = (folder.path() / "shots").string();
        options.width = 270;
        options.height = 480;
    }

    // Empties both streams first, so the messages belong to this run alone. A code of 1 is just
    // noted here, because GTEST_SKIP returns from the function it stands in and so has to be
    // written in the test body.
    int Run() {
        out.str({});
        err.str({});
        const int code = RunLevelShots(options, out, err);
        if (code == 1) skipped = true;
        return code;
    }

    testing_support::TempFolder folder;
    LevelShotsOptions options;
    std::ostringstream out, err;
    bool skipped = false;
};

// One level gives its two pictures, named after its file, of the window's size: the play view, and the throw,
// in which the camera has moved in and the dart flies, so the two differ.
TEST_F(LevelShots, ALevelGivesItsPlayAndThrowPicturesNamedAfterItsFile) {
    options.levelFiles = {Write(folder.path() / "07_yard.json", kLevel)};
    const int code = Run();
    // Comes before the check of the code, or a machine without OpenGL would fail here instead of
    // skipping.
    if (skipped) GTEST_SKIP() << "no OpenGL here: " << err.str();
    ASSERT_EQ(code, 0) << err.str();
    const auto shots = folder.path() / "shots";
    EXPECT_THAT(out.str(), HasSubstr((shots / "07_yard.png").string()));
    EXPECT_THAT(out.str(), HasSubstr((shots / "07_yard_throw.png").string()));
    const Picture play = Read(shots / "07_yard.png");
    const Picture thrown = Read(shots / "07_yard_throw.png");
    ASSERT_EQ(play.width, 270);
    ASSERT_EQ(play.height, 480);
    // The loop below indexes both pictures by the size of the first, so unequal sizes have to end
    // the test.
    ASSERT_EQ(thrown.rgb.size(), play.rgb.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < play.rgb.size(); i += 3)
        if (play.rgb[i] != thrown.rgb[i] || play.rgb[i + 1] != thrown.rgb[i + 1] ||
            play.rgb[i + 2] != thrown.rgb[i + 2])
            ++differing;
    // A quarter of the pixels must differ: 388,800 / 3 / 4 = 32,400 of 129,600.
    EXPECT_GT(differing, play.rgb.size() / 3 / 4) << "the zoomed view of the throw shows the level anew";
}

// A level that cannot be played is named in one line and costs only its own pictures.
TEST_F(LevelShots, ABrokenOrMissingLevelIsReportedAndTheOthersAreShot) {
    struct Case {
        const char* name;
        const char* text;  // null: the file is not there
    };
    // Three ways to fail: JSON that breaks off, sound JSON without a player start, and a path with
    // no file behind it.
    const Case bad[] = {
        {"broken.json", "{\"ground\": ["}, {"no_start.json", R"({"ground": []})"}, {"missing.json", nullptr}};
    for (const Case& c : bad) {
        const auto path = folder.path() / c.name;
        if (c.text) Write(path, c.text);
        options.levelFiles.push_back(path.string());
    }
    // The good level goes last, so its picture proves that the three failures before it did not
    // end the run.
    options.levelFiles.push_back(Write(folder.path() / "good.json", kLevel));
    const int code = Run();
    if (skipped) GTEST_SKIP() << "no OpenGL here: " << err.str();
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "shots" / "good_throw.png"));
    for (const Case& c : bad) {
        EXPECT_THAT(err.str(), HasSubstr(c.name));
        const std::string stem = std::filesystem::path(c.name).stem().string();
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "shots" / (stem + ".png"))) << c.name;
    }
}

TEST(LevelShotsArgs, TheOutputFolderComesFirstAndTheLevelsAfterIt) {
    LevelShotsOptions options;
    std::string error;
    ASSERT_TRUE(ParseLevelShotsArgs({"out", "a.json", "b.json"}, options, error));
    EXPECT_EQ(options.outDir, "out");
    EXPECT_THAT(options.levelFiles, testing::ElementsAre("a.json", "b.json"));
    for (const std::vector<std::string>& bad : {std::vector<std::string>{}, {"--help"}, {""}}) {
        // Without this the usage text of the previous case would satisfy the check even if the
        // parser wrote nothing.
        error.clear();
        EXPECT_FALSE(ParseLevelShotsArgs(bad, options, error));
        EXPECT_THAT(error, HasSubstr("usage: level_shots OUT_DIR"));
    }
}

}  // namespace
