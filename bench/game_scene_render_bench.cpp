// The cost of drawing the game as it is played: the game scene on each shipped level, one second into play,
// each frame drawn into an offscreen window (540 x 960, the game's portrait window). Reported per frame: the
// frame's time (all of it: the level's behaviours, physics and the drawing), the draw calls of the colour and
// shadow passes and the meshes drawn. With Mesa's no-op driver (GALLIUM_NOOP=1, the default here) the time is
// the engine's work and the driver's state handling; GALLIUM_NOOP=0 adds the software rasterizer's shading,
// a rough measure of fill.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/game_templates.h"
#include "content/process_flow.h"
#include "data/data_manager.h"
#include "level/file/level_list.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "platform/app/window.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/render/render_system.h"
#include "platform/store/settings_service.h"
#include "support/allocation_counter.h"
#include "support/offscreen_window.h"

namespace {

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> files;
    std::string error;
    const std::string folder = ShippedLevelFolder();
    if (!folder.empty()) ListLevelFiles(folder, files, error);
    return files;
}

void BM_GameSceneFrame(benchmark::State& state) {
    const std::vector<std::string> files = ShippedLevels();
    const auto index = static_cast<std::size_t>(state.range(0));
    if (index >= files.size()) {
        state.SkipWithError("no such shipped level");
        return;
    }
    auto window = bench_support::OpenOffscreenWindow();
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        engine::EngineContext context;
        context.Service<engine::Screen>().Set(window->pixelWidth(), window->pixelHeight());
        context.Service<engine::SettingsService>().OpenInMemory();
        context.Service<engine::AudioSystem>().UseNoDevice("benchmark");
        context.Service<engine::RenderSystem>();
        LevelTemplateCatalog catalog;
        RegisterGameTemplates(context, catalog);
        LevelErrors problems;
        LevelRegistration registered =
            RegisterLevelTemplates(context, LoadLevelFiles({files[index]}, catalog, problems), catalog);
        if (registered.names.empty()) {
            state.SkipWithError("the level does not load");
            return;
        }
        GameSceneOptions options;
        options.levels = registered.names;
        options.startLevel = 1;
        BuildGameScene(context, options);
        DataManager::SetKey(ProcessFlow::kDoneKey, 1);  // no first-run camera pan
        for (int i = 0; i < 60; ++i) context.Frame(1.0 / 60.0);
        glFinish();
        state.SetLabel(registered.names.front());
        const std::size_t before = bench_support::AllocationCount();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            context.Frame(1.0 / 60.0);
            glFinish();
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        const auto& stats = context.Service<engine::RenderSystem>().stats();
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["shadow_draw_calls"] = stats.shadowDrawCalls;
        state.counters["meshes_drawn"] = stats.meshesDrawn;
        state.counters["allocs_per_frame"] = benchmark::Counter(
            static_cast<double>(bench_support::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_GameSceneFrame)->ArgName("level")->Arg(0)->Arg(3)->Arg(12)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
