// The dartblink executable: parses the command line and runs the game.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/demo_scene.h"
#include "content/ui_demo.h"
#include "data/data_manager.h"
#include "data/debug_manager.h"
#include "data/sound/audio_manager.h"
#include "data/sound/game_sounds.h"
#include "data/sound/vibrator_manager.h"
#include "devtools/screen_shot.h"
#include "framework/event_center.h"
#include "framework/func_manager.h"
#include "main/command_line.h"
#include "platform/analytics/analytics.h"
#include "platform/app/application.h"
#include "platform/app/headless_loop.h"
#include "platform/app/window.h"
#include "platform/app/windowed_loop.h"
#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/device/controller_rumble.h"
#include "platform/device/device_bridge.h"
#include "platform/device/recording_bridge.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/store/preference_folder.h"
#include "platform/store/settings_service.h"

namespace {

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

// The game's managers: the event center, the data manager, the sound and vibration managers (the sounds below the
// audio manager) and, last, the registry that files them.
void BuildManagers(engine::EngineContext& context) {
    engine::GameObject& managers = context.CreateObject("Managers");
    managers.AddComponent<EventCenter>();
    managers.AddComponent<DataManager>();
    engine::GameObject& audio = context.CreateObject("AudioManager", &managers.transform());
    AddGameSounds(audio);
    audio.AddComponent<AudioManager>();
    managers.AddComponent<VibratorManager>();
    managers.AddComponent<FuncManager>();
}

// The scene as far as it is built: the managers, or a demo; the developer tools with --dev (the settings wipe,
// the haptics call log, screenshots and the time freeze).
void BuildScene(engine::EngineContext& context, const CommandLine& options) {
    if (options.demo == "render")
        BuildRenderDemo(context);
    else if (options.demo == "ui")
        BuildUiDemo(context);
    else
        BuildManagers(context);
    if (options.dev) {
        context.CreateObject("DebugManager").AddComponent<DebugManager>();
        if (auto* desktop = engine::DeviceBridge::Recording()) desktop->SetLogCalls(true);  // the haptics log
        context.CreateObject("DevTools").AddComponent<ScreenShot>().usingSingleScreenShot = true;
    }
}

int RunHeadless(const CommandLine& options) {
    std::optional<engine::InputScript> script;
    if (!options.inputScript.empty()) {
        std::string error;
        script = engine::InputScript::Load(options.inputScript, error);
        if (!script) {
            std::fprintf(stderr, "dartblink: %s\n", error.c_str());
            return 2;
        }
    }
    engine::EngineContext context;
    OpenDataFolder(context, options);
    context.Service<engine::AudioSystem>().UseNoDevice("headless run");
    if (script) script->Install(context.Service<engine::Input>());
    BuildScene(context, options);
    engine::HeadlessRunOptions run;
    // Without a frame count the run lasts ten seconds, or until the script's last event has been played.
    const std::int64_t scripted = script ? script->lastFrame() : 0;
    run.frames = options.frames >= 0 ? options.frames : std::max<std::int64_t>(600, scripted);
    const auto frames = engine::RunHeadless(context, run);
    std::printf("dartblink: ran %lld frames headless in scene '%s' (%.2f s of game time)\n",
                static_cast<long long>(frames), context.scene().name().c_str(), context.time().time());
    return 0;
}

int RunWindowed(const CommandLine& options) {
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.fullscreen = options.fullscreen;
    auto window = engine::Window::Open(windowOptions, error);
    if (!window) {
        std::fprintf(stderr, "dartblink: %s\n", error.c_str());
        return 1;
    }
    engine::EngineContext context;
    OpenDataFolder(context, options);
    context.Service<engine::AudioSystem>().OpenDevice();
    // On a desktop the vibrations the game asks for rumble a game controller, if one is connected.
    auto rumble = std::make_shared<engine::ControllerRumble>();
    if (auto* desktop = engine::DeviceBridge::Recording())
        desktop->SetVibrationOutput([rumble](std::int64_t ms, int amplitude) { rumble->Rumble(ms, amplitude); });
    BuildScene(context, options);
    engine::WindowedRunOptions run;
    // The app may be killed while in the background: fold the journal into the file first.
    run.onPause = [&context] { context.Service<engine::SettingsService>().store().Flush(); };
    engine::RunWindowed(context, *window, run);
    if (auto* desktop = engine::DeviceBridge::Recording()) desktop->SetVibrationOutput(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "dartblink: %s\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", UsageText().c_str());
        return 0;
    }
    return parsed.options.headless ? RunHeadless(parsed.options) : RunWindowed(parsed.options);
}
