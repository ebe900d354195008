// The dartblink executable: parses the command line and runs the game.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>

#include "autoplay/autoplay_bot.h"
#include "content/demo_scene.h"
#include "content/game_scene.h"
#include "content/game_templates.h"
#include "content/ui_demo.h"
#include "data/debug_manager.h"
#include "devtools/screen_shot.h"
#include "framework/event_log.h"
#include "level/file/level_check.h"
#include "level/file/level_template_catalog.h"
#include "level/level_file_watch.h"
#include "level/level_manager.h"
#include "main/command_line.h"
#include "main/frame_stats.h"
#include "main/game_levels.h"
#include "platform/analytics/analytics.h"
#include "platform/app/application.h"
#include "platform/app/headless_loop.h"
#include "platform/app/heap_warmup.h"
#include "platform/app/window.h"
#include "platform/app/windowed_loop.h"
#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/frame_phase.h"
#include "platform/device/controller_rumble.h"
#include "platform/device/device_bridge.h"
#include "platform/device/recording_bridge.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"
#include "platform/nav/path_finder.h"
#include "platform/store/preference_folder.h"
#include "platform/store/settings_service.h"
#include "platform/ui/ui_atlas.h"

namespace {

// What the GL driver allocates on the way to the window's first frame (with Mesa's software rasteriser: the shadow
// map, textures, buffers, compiled shaders): with this much warmed, none of it faults in on the frame thread.
constexpr std::size_t kFirstFrameHeapBytes = 40u << 20;

// The folder for the saved settings and the analytics log: --data-dir, or the per-user one. Empty when there is
// none; the game then plays with its settings in memory, and the log says so in one line.
std::filesystem::path DataFolder(const CommandLine& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    std::string why;
    std::filesystem::path folder = engine::PreferenceFolder("Dartblink", why);
    if (folder.empty())
        engine::Debug::LogError("dartblink: there is no per-user data folder (" + why +
                                "); settings live in memory for this run (--data-dir chooses a folder)");
    return folder;
}

// Opens what lives in the data folder: the settings store (a folder that cannot be made or opened costs only the
// saving) and the analytics log.
void OpenDataFolder(engine::EngineContext& context, const CommandLine& options) {
    auto& settings = context.Service<engine::SettingsService>();
    auto& application = context.Service<engine::Application>();
    application.UseProgramFolder();
    const std::filesystem::path folder = DataFolder(options);
    if (folder.empty()) {
        settings.OpenInMemory();
        return;
    }
    application.persistentDataPath = folder.string();
    settings.Open(folder);
    context.Service<engine::Analytics>().Open(folder);
}

// Set by SIGTERM: a headless run ends after the frame under way, and its event log is flushed as at any exit.
// (In a window SDL turns the signal into a quit.)
volatile std::sig_atomic_t terminated = 0;
extern "C" void OnTerminate(int) { terminated = 1; }

// The seed of the game's random source: --seed, or a fixed one headless (runs repeat), a fresh one in a window.
std::uint64_t RunSeed(const CommandLine& options) {
    if (options.hasSeed) return options.seed;
    if (options.headless) return CommandLine::kDefaultSeed;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

engine::EngineOptions ContextOptions(std::uint64_t seed) {
    engine::EngineOptions engineOptions;
    engineOptions.randomSeed = seed;
    return engineOptions;
}

// A replay takes the seed and first level of the recorded run unless the command line names its own, which wins
// (one line says so where the two differ).
void TakeRecordedRun(const engine::InputScript& script, CommandLine& options) {
    if (const auto seed = script.seed()) {
        if (!options.hasSeed) {
            options.hasSeed = true;
            options.seed = *seed;
        } else if (options.seed != *seed) {
            std::fprintf(stderr, "dartblink: --seed %llu replaces the recorded seed %llu\n",
                         static_cast<unsigned long long>(options.seed), static_cast<unsigned long long>(*seed));
        }
    }
    if (const auto level = script.level()) {
        if (options.level <= 0 && options.demo.empty()) {
            options.level = *level;
        } else if (options.level > 0 && options.level != *level) {
            std::fprintf(stderr, "dartblink: --level %d replaces the recorded first level %d\n", options.level, *level);
        }
    }
}

std::optional<engine::InputScript> LoadScript(const std::string& path) {
    std::string error;
    auto script = engine::InputScript::Load(path, error);
    if (!script) std::fprintf(stderr, "dartblink: %s\n", error.c_str());
    return script;
}

// --until-level: a level numbered N or higher has been loaded (the start level counts).
bool ReachedUntilLevel(const CommandLine& options) {
    const LevelManager* levels = LevelManager::Instance();
    return options.untilLevel > 0 && levels && levels->CurrentLevel() && levels->LevelNum() >= options.untilLevel;
}

// --autoplay: the bot plays at the end of every frame, through the input queue alone.
void StartBot(engine::EngineContext& context, const CommandLine& options, std::uint64_t seed) {
    if (options.autoplay && options.demo.empty()) AutoplayBot::Install(context, seed);
}

void PrintLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "dartblink: %s\n", line.c_str());
}

// --check-levels: the named files, or the run's level list, against the game's own catalogue.
int CheckLevels(const CommandLine& options) {
    engine::EngineContext context;
    LevelTemplateCatalog catalog;
    RegisterGameTemplates(context, catalog);
    std::vector<std::string> files = options.checkFiles;
    if (files.empty()) {
        std::string error;
        if (!GameLevelFiles(options, files, error)) {
            PrintLines({error});
            return 2;
        }
    }
    return CheckLevelFiles(files, catalog, stdout);
}

// What both run modes make before their frame loop: the event log, the game's templates and levels and the game
// scene (or a demo), and the developer tools with --dev (the settings wipe, the haptics call log, screenshots
// and the time freeze). False, having said why, when the run cannot start (exit code 2).
bool BuildScene(engine::EngineContext& context, const CommandLine& options) {
    if (options.eventsFile == "-") {
        EventLog::Of(context).OpenStandardOutput();
    } else if (!options.eventsFile.empty()) {
        std::string error;
        if (!EventLog::Of(context).OpenFile(options.eventsFile, error)) {
            PrintLines({error});
            return false;
        }
    }
    if (options.demo == "render") {
        BuildRenderDemo(context);
    } else if (options.demo == "ui") {
        BuildUiDemo(context);
    } else {
        auto catalog = std::make_shared<LevelTemplateCatalog>();
        RegisterGameTemplates(context, *catalog);
        GameSceneOptions scene;
        std::vector<std::string> errors;
        if (!RegisterGameLevels(context, options, *catalog, scene.levels, errors)) {
            PrintLines(errors);
            return false;
        }
        scene.startLevel = options.level;
        BuildGameScene(context, scene);
        if (options.dev && !options.levelFile.empty() && !scene.levels.empty()) {
            // The level author's edits of the file are played as soon as they are saved.
            auto& watch = context.CreateObject("LevelFileWatch").AddComponent<LevelFileWatch>();
            watch.path = options.levelFile;
            watch.templateName = scene.levels.front();
            watch.catalog = std::move(catalog);
        }
    }
    if (options.dev) {
        context.CreateObject("DebugManager").AddComponent<DebugManager>();
        if (auto* desktop = engine::DeviceBridge::Recording()) desktop->SetLogCalls(true);  // the haptics log
        context.CreateObject("DevTools").AddComponent<ScreenShot>().usingSingleScreenShot = true;
    }
    return true;
}

void PrintStats(const CommandLine& options, const FrameStats& stats) {
    if (options.stats) std::printf("dartblink: stats: %s\n", stats.Summary().c_str());
}

int RunHeadless(CommandLine options) {
    std::optional<engine::InputScript> script;
    if (!options.inputScript.empty()) {
        script = LoadScript(options.inputScript);
        if (!script) return 2;
        TakeRecordedRun(*script, options);
    }
    // The UI atlas (the font's glyphs baked) is made on a second thread while the scene is built.
    std::thread atlas([] { engine::UiAtlas::Shared(); });
    const std::uint64_t seed = RunSeed(options);
    engine::EngineContext context(ContextOptions(seed));
    OpenDataFolder(context, options);
    context.Service<engine::AudioSystem>().UseNoDevice("headless run");
    if (script) script->Install(context.Service<engine::Input>());
    const bool built = BuildScene(context, options);
    atlas.join();
    if (!built) return 2;
    StartBot(context, options, seed);
    FrameStats stats;
    engine::HeadlessRunOptions run;
    // Without a frame count the run lasts ten seconds, or until the script's last event has been played; a
    // recorded run, with its frames' own times, lasts exactly as long as it did.
    const std::int64_t scripted = script ? script->lastFrame() : 0;
    const bool recorded = script && script->timed();
    run.maxFrames = options.frames >= 0 ? options.frames : recorded ? scripted : std::max<std::int64_t>(600, scripted);
    if (recorded)
        run.frameTime = [&script, fixed = run.frameSeconds](std::int64_t frame) {
            return script->FrameTime(frame, fixed);
        };
    run.until = [&options] { return terminated != 0 || ReachedUntilLevel(options); };
    if (options.stats) run.onFrameWork = [&stats](double seconds) { stats.Add(seconds); };
    std::signal(SIGTERM, OnTerminate);
    const auto frames = engine::RunHeadless(context, run);
    std::signal(SIGTERM, SIG_DFL);
    std::printf("dartblink: ran %lld frames headless in scene '%s' (%.2f s of game time)\n",
                static_cast<long long>(frames), context.scene().name().c_str(), context.time().time());
    PrintStats(options, stats);
    if (terminated) return 128 + SIGTERM;
    if (options.untilLevel > 0 && !ReachedUntilLevel(options)) {
        std::fflush(stdout);
        std::fprintf(stderr, "dartblink: level %d was not reached in %lld frames\n", options.untilLevel,
                     static_cast<long long>(frames));
        return 3;
    }
    return 0;
}

// The first level the game scene plays (0 for a demo), for the recording's head.
int FirstLevel() {
    const LevelManager* levels = LevelManager::Instance();
    return levels ? levels->LevelNum() : 0;
}

// The game a window run plays, built on a second thread while the first opens the window: loading the GL driver
// and building the scene are the two longest waits before the first frame, and neither needs the other. Nothing
// here touches the window or GL; the opening thread waits for it before it uses the context.
class GameBuild {
public:
    GameBuild(const CommandLine& options, std::optional<engine::InputScript>& script, std::uint64_t seed)
        : thread_([this, &options, &script, seed] { Build(options, script, seed); }) {}
    ~GameBuild() { Wait(); }
    GameBuild(const GameBuild&) = delete;
    GameBuild& operator=(const GameBuild&) = delete;

    // Waits for the build; from then on the context belongs to the calling thread.
    engine::EngineContext& Wait() {
        if (thread_.joinable()) thread_.join();
        return *context_;
    }
    bool built() const { return built_; }

private:
    void Build(const CommandLine& options, std::optional<engine::InputScript>& script, std::uint64_t seed) {
        context_ = std::make_unique<engine::EngineContext>(ContextOptions(seed));
        engine::EngineContext& context = *context_;
        OpenDataFolder(context, options);
        context.Service<engine::AudioSystem>().OpenDeviceAfterFirstFrame();
        if (script) script->Install(context.Service<engine::Input>());
        built_ = BuildScene(context, options);
        // The level's walking mesh too: the first frame's scan then finds the level unchanged and keeps it.
        if (built_) context.Service<engine::PathFinder>().Scan();
        // The first layout's glyphs and shapes, and the smaller levels of their texture, made before the first frame.
        engine::UiAtlas::Shared().texture()->PrepareMipLevels();
    }

    std::unique_ptr<engine::EngineContext> context_;
    bool built_ = false;
    std::thread thread_;  // last: it starts once the members it fills are made
};

int RunWindowed(const CommandLine& options) {
    std::string error;
    std::optional<engine::InputScript> script;
    if (!options.windowInput.empty()) {
        script = LoadScript(options.windowInput);
        if (!script) return 2;
    }
    std::shared_ptr<engine::InputRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder = engine::InputRecorder::Open(options.recordFile, error);
        if (!recorder) {
            std::fprintf(stderr, "dartblink: %s\n", error.c_str());
            return 2;
        }
    }
    const std::uint64_t seed = RunSeed(options);
    // The driver's first textures, buffers and code come out of memory faulted in beside the loading.
    const engine::HeapWarmup heapWarmup(kFirstFrameHeapBytes);
    std::unique_ptr<engine::Window> window;  // outlives the context: its GL objects go first
    GameBuild build(options, script, seed);
    engine::WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    window = engine::Window::Open(windowOptions, error);
    engine::EngineContext& context = build.Wait();
    if (!window) {
        std::fprintf(stderr, "dartblink: %s\n", error.c_str());
        return 1;
    }
    // On a desktop the vibrations the game asks for rumble a game controller, if one is connected. The controller
    // subsystem (it looks for devices) starts once the first frame is on screen, as the sound device does.
    context.AddPhaseHandler(engine::FramePhase::EndOfFrame, [frame = 0]() mutable {
        if (++frame != 2) return;
        auto* desktop = engine::DeviceBridge::Recording();
        if (!desktop) return;
        auto rumble = std::make_shared<engine::ControllerRumble>();
        desktop->SetVibrationOutput([rumble](std::int64_t ms, int amplitude) { rumble->Rumble(ms, amplitude); });
    });
    const bool built = build.built();
    FrameStats stats;
    if (built) {
        StartBot(context, options, seed);
        // --until-level closes the window once the level has been reached, as a quit would.
        if (options.untilLevel > 0)
            context.AddPhaseHandler(engine::FramePhase::EndOfFrame, [&options, asked = false]() mutable {
                if (asked || !ReachedUntilLevel(options)) return;
                asked = true;
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            });
        engine::WindowedRunOptions run;
        // The app may be killed while in the background: fold the journal into the file first.
        run.onPause = [&context] { context.Service<engine::SettingsService>().store().Flush(); };
        if (options.stats) run.onFrameWork = [&stats](double seconds) { stats.Add(seconds); };
        if (script) run.maxFrames = script->lastFrame();
        if (recorder) {
            recorder->Attach(context, {seed, FirstLevel()});
            run.onFrameTime = [&recorder](double seconds) { recorder->SetFrameTime(seconds); };
        }
        engine::RunWindowed(context, *window, run);
    }
    if (auto* desktop = engine::DeviceBridge::Recording()) desktop->SetVibrationOutput(nullptr);
    // The window closed (or SIGTERM, which SDL turns into a quit): the recording is finished before anything else.
    bool recorded = true;
    if (recorder && !recorder->Close(error)) {
        std::fprintf(stderr, "dartblink: the input recording is incomplete: %s\n", error.c_str());
        recorded = false;
    }
    if (!built) return 2;
    PrintStats(options, stats);
    return recorded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit (a quota, ulimit -f) must make a write fail, which the store and the logs survive, not
    // end the game with SIGXFSZ.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dartblink: %s (dartblink --help lists the options)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    if (parsed.options.checkLevels) return CheckLevels(parsed.options);
    return parsed.options.headless ? RunHeadless(parsed.options) : RunWindowed(parsed.options);
}
