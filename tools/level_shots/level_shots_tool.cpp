/*
 * Plays levels without a visible window and saves two pictures of each. RunLevelShots picks the
 * files, makes the output folder and opens one hidden window, which all the levels share.
 * ShootLevel then gives each level an engine context of its own, loads and registers it, installs
 * a scripted stick drag, builds the scene and steps the frames by hand up to each shot. Order
 * matters: services are set up before the scene is built, and a capture is requested before the
 * frame it records.
 */
#include "level_shots/level_shots_tool.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/game_scene.h"
#include "content/game_templates.h"
#include "content/process_flow.h"
#include "data/data_manager.h"
#include "level/file/level_list.h"
#include "level/file/level_loader.h"
#include "level/file/level_template_catalog.h"
#include "level/file/level_templates.h"
#include "platform/app/window.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "platform/store/settings_service.h"

namespace {

using Timing = LevelShotsTiming;

// A push of the stick straight up the screen from below its middle, and the release that throws.
std::string ThrowScript(int width, int height) {
    // For a 540 by 960 window the drag runs from (270, 288) to (270, 384), a tenth of the height.
    // Working from the size keeps the gesture in proportion in other windows.
    const int x = width / 2;
    const int from = height * 3 / 10;
    const int to = from + height / 10;
    return R"({"events": [{"frame": )" + std::to_string(Timing::kDragFrame) + R"(, "drag": {"from": [)" +
           std::to_string(x) + ", " + std::to_string(from) + "], \"to\": [" + std::to_string(x) + ", " +
           std::to_string(to) + "], \"frames\": " + std::to_string(Timing::kDragFrames) + "}}]}";
}

// The file name a level's shots start with: the level file's name without ".json".
std::string ShotStem(const std::string& levelFile) { return std::filesystem::path(levelFile).stem().string(); }

// Plays one level alone and saves its two shots; false, having said why on `err`, when the level cannot be
// played.
bool ShootLevel(const std::string& file, const std::filesystem::path& folder, const engine::Window& window,
                std::ostream& out, std::ostream& err) {
    engine::EngineOptions engineOptions;
    // A fixed seed gives each run the same random sequence, so pictures of a level can be compared
    // between runs.
    engineOptions.randomSeed = 1;
    engine::EngineContext context(engineOptions);
    // The size is in pixels, which can differ from the window points in the options on a dense
    // display. The throw script below is made from the same pixel size, so the two must stay in
    // step.
    context.Service<engine::Screen>().Set(window.pixelWidth(), window.pixelHeight());
    // Settings kept in memory let each level start without stored ones, and the tutorial key set
    // below lasts only for this context.
    context.Service<engine::SettingsService>().OpenInMemory();
    context.Service<engine::AudioSystem>().UseNoDevice("level shots");
    if (!context.Service<engine::RenderSystem>().ready()) {
        err << "level_shots: the renderer's shaders did not build\n";
        return false;
    }

    LevelTemplateCatalog catalog;
    // The catalog has to be filled before the level file is loaded against it.
    RegisterGameTemplates(context, catalog);
    LevelErrors problems;
    std::vector<LevelDescription> levels = LoadLevelFiles({file}, catalog, problems);
    LevelRegistration registered = RegisterLevelTemplates(context, std::move(levels), catalog);
    // Loading and registration errors are gathered in one list, so a problem from either step
    // stops the level, even when some name was registered.
    problems.insert(problems.end(), registered.errors.begin(), registered.errors.end());
    if (!problems.empty() || registered.names.empty()) {
        for (const std::string& problem : problems) err << "level_shots: " << problem << "\n";
        // A file can give no errors and still no level; this line makes sure that such a failure
        // has a message too.
        if (problems.empty()) err << "level_shots: " << file << ": no level to play\n";
        return false;
    }
    std::string error;
    const std::optional<engine::InputScript> script =
        engine::InputScript::Parse(ThrowScript(window.pixelWidth(), window.pixelHeight()), error);
    if (!script) {
        err << "level_shots: " << error << "\n";
        return false;
    }
    script->Install(context.Service<engine::Input>());
    GameSceneOptions scene;
    scene.levels = registered.names;
    scene.startLevel = 1;
    BuildGameScene(context, scene);
    // A player who has played before: the first-run tutorial's camera pan would hide the level's own view. The
    // tutorial is chosen in the first frame.
    DataManager::SetKey(ProcessFlow::kDoneKey, 1);

    const std::string stem = ShotStem(file);
    // Shots must be listed in rising frame order, because the counter below only goes forward. The
    // second falls on frame 200 + 12 + 36 = 248.
    const struct {
        int frame;
        std::string name;
    } shots[] = {{Timing::kPlayFrame, stem + ".png"},
                 {Timing::kDragFrame + Timing::kDragFrames + Timing::kFlightFrames, stem + "_throw.png"}};
    int frame = 0;
    for (const auto& shot : shots) {
        // Stops one frame short, since the capture must be requested before its frame is drawn.
        // For frame 60, 59 frames run here and the 60th runs after the request; the second shot
        // then needs 187 more here.
        while (frame + 1 < shot.frame) {
            // The fixed step ties game time to the frame count, so frame 60 is one second into
            // play however slowly the machine draws.
            context.Frame(1.0 / 60.0);
            ++frame;
        }
        const std::string path = (folder / shot.name).string();
        engine::ScreenCapture::CaptureScreenshot(context, path);
        context.Frame(1.0 / 60.0);
        ++frame;
        // The capture call's own result is not looked at, so the picture's presence is checked
        // once its frame has run.
        if (!std::filesystem::exists(path)) {
            err << "level_shots: " << path << " was not written\n";
            return false;
        }
        out << path << "\n";
    }
    return true;
}

}  // namespace

bool ParseLevelShotsArgs(const std::vector<std::string>& args, LevelShotsOptions& options, std::string& error) {
    // A leading dash is refused as a folder name, so "--help" also ends in the usage line.
    if (args.empty() || args[0].empty() || args[0][0] == '-') {
        error = "usage: level_shots OUT_DIR [LEVEL_FILE...] (default: every shipped level)";
        return false;
    }
    options.outDir = args[0];
    // With only the folder given this list is empty, which RunLevelShots takes as a request for
    // the shipped levels.
    options.levelFiles.assign(args.begin() + 1, args.end());
    return true;
}

int RunLevelShots(const LevelShotsOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files = options.levelFiles;
    if (files.empty()) {
        const std::string shipped = ShippedLevelFolder();
        std::string error;
        if (shipped.empty()) {
            err << "level_shots: the shipped level folder assets/levels cannot be found\n";
            return 2;
        }
        if (!ListLevelFiles(shipped, files, error)) {
            err << "level_shots: " << error << "\n";
            return 2;
        }
    }
    std::error_code made;
    std::filesystem::create_directories(options.outDir, made);
    if (made) {
        err << "level_shots: cannot make the folder " << options.outDir << ": " << made.message() << "\n";
        return 2;
    }
    // SDL reads this variable when its video starts, so it must be set before the window opens. A
    // driver already chosen in the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.hidden = true;
    windowOptions.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions, error);
    if (!window) {
        err << "level_shots: " << error << "\n";
        return 1;
    }
    bool all = true;
    // ShootLevel stands on the left of `&&` so that it runs for each file even after one has
    // failed; with the operands swapped, the first failure would skip the rest.
    for (const std::string& file : files) all = ShootLevel(file, options.outDir, *window, out, err) && all;
    return all ? 0 : 2;
}
