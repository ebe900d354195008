// The dartblink executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "content/demo_scene.h"
#include "devtools/screen_shot.h"
#include "framework/event_center.h"
#include "framework/func_manager.h"
#include "main/command_line.h"
#include "platform/app/application.h"
#include "platform/app/headless_loop.h"
#include "platform/app/window.h"
#include "platform/app/windowed_loop.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"

namespace {

// The scene as far as it is built: the manager object with the registry and the event center; or a demo.
void BuildScene(engine::EngineContext& context, const CommandLine& options) {
    if (options.demo == "render") {
        BuildRenderDemo(context);
    } else {
        engine::GameObject& managers = context.CreateObject("Managers");
        managers.AddComponent<EventCenter>();
        managers.AddComponent<FuncManager>();
    }
    if (options.dev) {
        context.Service<engine::Application>().UsePlatformPaths();
        context.CreateObject("DevTools").AddComponent<ScreenShot>().usingSingleScreenShot = true;
    }
}

int RunHeadless(const CommandLine& options) {
    engine::EngineContext context;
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
    BuildScene(context, options);
    engine::RunWindowed(context, *window, {});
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
