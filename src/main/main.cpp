// The dartblink executable: parses the command line and runs the game.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/data_manager.h"
#include "data/debug_manager.h"
#include "framework/event_center.h"
#include "framework/func_manager.h"
#include "main/command_line.h"
#include "platform/app/headless_loop.h"
#include "platform/app/window.h"
#include "platform/app/windowed_loop.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/store/preference_folder.h"
#include "platform/store/settings_service.h"

namespace {

// Opens the settings store in the chosen folder, or the per-user one. A folder that cannot be made or opened
// costs only the saving: the game still plays, with its settings in memory, and the log says so in one line.
void OpenSettings(engine::EngineContext& context, const CommandLine& options) {
    auto& settings = context.Service<engine::SettingsService>();
    std::filesystem::path folder = options.dataDir;
    if (folder.empty()) {
        std::string why;
        folder = engine::PreferenceFolder("Dartblink", why);
        if (folder.empty()) {
            engine::Debug::LogError("dartblink: there is no per-user data folder (" + why +
                                    "); settings live in memory for this run (--data-dir chooses a folder)");
            settings.OpenInMemory();
            return;
        }
    }
    settings.Open(folder);
}

// The scene as far as it is built: the manager object with the registry, the event center and the data manager;
// the developer tools with --dev.
void BuildScene(engine::EngineContext& context, const CommandLine& options) {
    engine::GameObject& managers = context.CreateObject("Managers");
    managers.AddComponent<EventCenter>();
    managers.AddComponent<DataManager>();
    managers.AddComponent<FuncManager>();
    if (options.dev) context.CreateObject("DebugManager").AddComponent<DebugManager>();
}

int RunHeadless(const CommandLine& options) {
    engine::EngineContext context;
    OpenSettings(context, options);
    BuildScene(context, options);
    engine::HeadlessRunOptions run;
    run.frames = options.frames >= 0 ? options.frames : 600;
    const auto frames = engine::RunHeadless(context, run);
    std::printf("dartblink: ran %lld frames headless in scene '%s' (%.2f s of game time)\n",
                static_cast<long long>(frames), context.scene().name().c_str(), context.time().time());
    return 0;
}

int RunWindowed(const CommandLine& options) {
    std::string error;
    auto window = engine::Window::Open({}, error);
    if (!window) {
        std::fprintf(stderr, "dartblink: %s\n", error.c_str());
        return 1;
    }
    engine::EngineContext context;
    OpenSettings(context, options);
    BuildScene(context, options);
    engine::WindowedRunOptions run;
    // The app may be killed while in the background: fold the journal into the file first.
    run.onPause = [&context] { context.Service<engine::SettingsService>().store().Flush(); };
    engine::RunWindowed(context, *window, run);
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
