/*
 * Checks the ScreenShot tool: where its files go, how they are named, and how it answers the
 * middle mouse button, Space and A. A Tool sets the tool up on scratch paths and queues input,
 * which acts when the world is next stepped; some tests call Shoot directly instead. Tests that
 * need a real picture open a GlWorld with a camera and are skipped without OpenGL. The others run
 * in a TestWorld that draws nothing and judge by log lines, folders and the time scale.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "devtools/screen_shot.h"
#include "platform/app/application.h"
#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "support/gl_world.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::KeyCode;

namespace {

// Gives the names in whatever order the file system lists them. A missing folder gives an empty
// list, since the iterator reports through ec instead of throwing.
std::vector<std::string> Pngs(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    return names;
}

// The tool on its own object in a world whose data path is a scratch folder.
struct Tool {
    explicit Tool(engine::EngineContext& c) : context(c) {
        auto& app = context.Service<engine::Application>();
        // The path ends in Assets, so screenshots belong beside it, in Game/Dartblink_Screenshot.
        // Both paths are set and made before the component is added.
        app.dataPath = (folder.path() / "Game" / "Assets").string();
        app.persistentDataPath = (folder.path() / "User").string();
        fs::create_directories(app.dataPath);
        fs::create_directories(app.persistentDataPath);
        shot = &context.CreateObject("DevTools").AddComponent<ScreenShot>();
        // Without this the tool ignores middle clicks.
        shot->usingSingleScreenShot = true;
    }
    // Only queues the event; nothing happens until the next step. Mouse buttons leave key at None.
    void Press(InputEvent::Type type, KeyCode key = KeyCode::None) {
        context.Service<engine::Input>().Queue({type, InputEvent::kMouse, {}, key});
    }
    void Click() {
        Press(InputEvent::Type::MiddleDown);
        Press(InputEvent::Type::MiddleUp);
    }
    // Puts the expected path together without ScreenShot::Folder, so a wrong path from there shows
    // up as a missing file.
    fs::path Folder(const std::string& resolution) const {
        return folder.path() / "Game" / ("Dartblink_Screenshot") / resolution;
    }

    engine::EngineContext& context;
    testing_support::TempFolder folder;
    // Belongs to the DevTools object in the context, so it is valid only while that object lives.
    ScreenShot* shot = nullptr;
};

}  // namespace

TEST(ScreenShot, TheFolderSitsBesideTheAssetsFolderAndIsNamedByProductAndResolution) {
    struct Case {
        const char* dataPath;
        const char* folder;
    };
    // A last part named Assets is replaced by the screenshot folder. The other two paths serve as
    // the parent themselves, and a trailing slash adds no empty part.
    for (const Case c : {Case{"/home/dev/Dartblink/Assets", "/home/dev/Dartblink/Dartblink_Screenshot/1080x1920"},
                         Case{"/opt/dartblink", "/opt/dartblink/Dartblink_Screenshot/1080x1920"},
                         Case{"/opt/dartblink/", "/opt/dartblink/Dartblink_Screenshot/1080x1920"}}) {
        EXPECT_EQ(ScreenShot::Folder(c.dataPath, "Dartblink", "1080x1920"), c.folder);
    }
}

TEST(ScreenShot, FileNamesCarryTheResolutionAndAFreshIdentifier) {
    // The identifier has the form of a random (version 4) UUID: the third group starts with 4 and
    // the fourth with 8, 9, a or b.
    const std::regex form("540x960_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.png");
    const std::string a = ScreenShot::NewFileName("540x960");
    const std::string b = ScreenShot::NewFileName("540x960");
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_TRUE(std::regex_match(b, form)) << b;
    EXPECT_NE(a, b);
}

TEST(ScreenShot, AMiddleClickShootsIntoTheResolutionsFolderWhichFollowsTheScreenSize) {
    std::string why;
    auto gl = testing_support::GlWorld::Open(270, 480, why);
    if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
    gl->world().Create("Camera").AddComponent<engine::Camera>();
    Tool tool(gl->context());
    engine::LogCapture log;
    tool.Click();
    gl->Step();
    // Taken from the world's own size instead of assuming the 270x480 that was asked for.
    const std::string resolution = std::to_string(gl->width()) + "x" + std::to_string(gl->height());
    ASSERT_EQ(Pngs(tool.Folder(resolution)).size(), 1u);
    ASSERT_EQ(log.Lines(engine::LogLevel::Info).size(), 1u);
    const std::string line = log.Lines(engine::LogLevel::Info)[0];
    // An identifier is 36 characters, 32 hex digits and 4 hyphens. The asterisks are escaped
    // because they are part of the line itself.
    EXPECT_TRUE(
        std::regex_match(line, std::regex("\\*\\*\\*Screenshot" + resolution + "_[0-9a-f-]{36}\\.png\\*\\*\\*")))
        << line;

    // The screen is told of a new size as the window tells it when resized.
    gl->context().Service<engine::Screen>().Set(gl->width() / 2, gl->height() / 2);
    tool.Click();
    gl->Step();
    // At 270x480 the halves are 135x240, so the second shot gets a folder of its own and is the
    // only file in it.
    const std::string smaller = std::to_string(gl->width() / 2) + "x" + std::to_string(gl->height() / 2);
    EXPECT_EQ(Pngs(tool.Folder(smaller)).size(), 1u);
    EXPECT_TRUE(log.Contains("***Screenshot" + smaller + "_"));
}

TEST(ScreenShot, WhereNothingIsDrawnAClickSaysSoAndAnnouncesNoScreenshot) {
    testing_support::TestWorld world;
    Tool tool(world.context());
    engine::LogCapture log;
    tool.Click();
    world.Step();
    EXPECT_TRUE(log.Contains("nothing is drawn in this run")) << "headless: no frame to capture";
    EXPECT_FALSE(log.Contains("***Screenshot"));
    // The list is empty whether the folder is bare or was never made, so this rules out a file but
    // not the folder.
    EXPECT_TRUE(Pngs(tool.Folder("540x960")).empty());
}

TEST(ScreenShot, SpaceFreezesTimeAResumesItAndBothInOneFrameLeaveItRunning) {
    std::string why;
    auto gl = testing_support::GlWorld::Open(270, 480, why);
    if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
    gl->world().Create("Camera").AddComponent<engine::Camera>();
    auto& world = gl->world();
    Tool tool(gl->context());
    engine::Time& time = world.context().time();
    // Only the press is queued, so Space is still down while the shot below is taken.
    tool.Press(InputEvent::Type::KeyDown, KeyCode::Space);
    world.Step();
    EXPECT_EQ(time.timeScale(), 0.0f);

    engine::LogCapture log;
    tool.Click();
    world.Step();
    EXPECT_TRUE(log.Contains("***Screenshot")) << "shooting works with time frozen";
    const std::string resolution = std::to_string(gl->width()) + "x" + std::to_string(gl->height());
    EXPECT_EQ(Pngs(tool.Folder(resolution)).size(), 1u);

    // Space is let go first so that the next KeyDown is a new press. With Space and A pressed in
    // one frame the scale ends at 1, so resuming wins over freezing.
    tool.Press(InputEvent::Type::KeyUp, KeyCode::Space);
    tool.Press(InputEvent::Type::KeyDown, KeyCode::Space);
    tool.Press(InputEvent::Type::KeyDown, KeyCode::A);
    world.Step();
    EXPECT_EQ(time.timeScale(), 1.0f);
}

TEST(ScreenShot, IgnoresInputWhileShootingAndClicksWhenSingleShotsAreOff) {
    testing_support::TestWorld world;
    Tool tool(world.context());
    engine::LogCapture log;
    tool.shot->isShooting = true;
    tool.Click();
    tool.Press(InputEvent::Type::KeyDown, KeyCode::Space);
    world.Step();
    EXPECT_EQ(world.context().time().timeScale(), 1.0f);
    tool.shot->isShooting = false;
    tool.shot->usingSingleScreenShot = false;
    tool.Click();
    world.Step();
    // The log is not cleared between the two stages, so this covers both: in a world that draws
    // nothing, a click that was acted on would have left a line.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(fs::exists(tool.Folder("540x960")));
}

TEST(ScreenShot, WithoutAWritableDataFolderItShootsIntoTheUsersFolder) {
    testing_support::TestWorld world;
    Tool tool(world.context());
    auto& app = world.context().Service<engine::Application>();
    app.dataPath = "/proc/dartblink/Assets";  // as on a phone, where the data lies in the package
    engine::LogCapture log;
    // No picture can be taken in this world, yet the folder is made before that is found out, so
    // the folder and the path in the log line show where the shot was headed.
    tool.shot->Shoot();
    const fs::path folder = fs::path(app.persistentDataPath) / "Dartblink_Screenshot" / "540x960";
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(log.Contains("no screen to capture into '" + folder.string() + "/540x960_"))
        << testing::PrintToString(log.Lines());
}

TEST(ScreenShot, AFolderItCannotMakeGivesALogLine) {
    testing_support::TestWorld world;
    Tool tool(world.context());
    auto& app = world.context().Service<engine::Application>();
    // A plain file under the folder's name makes creating the folder fail although its parent can
    // be written to. The temporary stream closes at the end of the statement, so the file is there
    // before Shoot runs.
    std::ofstream(tool.folder.path() / "Game" / "Dartblink_Screenshot") << "a file in the way";
    engine::LogCapture log;
    tool.shot->Shoot();
    EXPECT_TRUE(log.Contains("ScreenShot: cannot make the folder '" + tool.Folder("540x960").string() + "'"))
        << testing::PrintToString(log.Lines());
    EXPECT_FALSE(log.Contains("***Screenshot"));

    // With both paths empty there is neither a data folder nor a user folder to fall back on.
    // Clearing the log keeps the lines of the first failure out of this check.
    app.dataPath.clear();
    app.persistentDataPath.clear();
    log.Clear();
    tool.shot->Shoot();
    EXPECT_TRUE(log.Contains("ScreenShot: no writable folder for screenshots"));
}

TEST(ScreenShot, ShowTxtWritesItsLine) {
    testing_support::TestWorld world;
    Tool tool(world.context());
    engine::LogCapture log;
    tool.shot->ShowTxt("ready");
    // Compares the whole log, so ShowTxt must write this line, prefix included, and nothing else.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"t---->ready"});
}

TEST(ScreenShot, TwoShotsInOneSecondMakeTwoFilesInOneFolder) {
    std::string why;
    auto gl = testing_support::GlWorld::Open(270, 480, why);
    if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
    gl->world().Create("Camera").AddComponent<engine::Camera>();
    Tool tool(gl->context());
    tool.Click();
    // Clicks are ignored while a shot is under way, so two frames pass before the next one.
    gl->Step(2);
    tool.Click();
    gl->Step(2);
    const std::string resolution = std::to_string(gl->width()) + "x" + std::to_string(gl->height());
    const auto files = Pngs(tool.Folder(resolution));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]);
    for (const std::string& name : files) {
        int w = 0, h = 0, n = 0;
        // stbi_info reads the image header without decoding the pixels, which is enough to show
        // that the file is an image of the screen's size.
        ASSERT_TRUE(stbi_info((tool.Folder(resolution) / name).string().c_str(), &w, &h, &n)) << name;
        EXPECT_EQ(w, gl->width());
        EXPECT_EQ(h, gl->height());
    }
}
