// The CPU cost of a busy canvas: 200 images and 50 text labels laid out, turned into geometry and drawn, with
// the draw calls they take. Drawn on an offscreen Mesa context with its no-op driver underneath
// (GALLIUM_NOOP=1 unless set otherwise), so the time is the engine's work plus the driver's state handling.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/allocation_counter.h"
#include "support/offscreen_window.h"

namespace {

// A grid of icons with a label under every fourth one, as a shop or level-select screen might have.
void BuildCanvas(engine::EngineContext& context) {
    engine::GameObject& canvasObject = context.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    const engine::SpriteShape shapes[] = {engine::SpriteShape::RoundedRectangle, engine::SpriteShape::Coin,
                                          engine::SpriteShape::Circle, engine::SpriteShape::Gear};
    std::shared_ptr<engine::Sprite> sprites[4];
    for (int i = 0; i < 4; ++i) sprites[i] = std::make_shared<engine::Sprite>("Icon", shapes[i]);
    for (int i = 0; i < 200; ++i) {
        engine::GameObject& o = context.CreateObject("Icon", &canvasObject.transform());
        const engine::Vector2 at{static_cast<float>(i % 10) * 100.0f - 450.0f, static_cast<float>(i / 10) * 90.0f - 860.0f};
        o.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {80.0f, 80.0f}, at);
        auto& image = o.AddComponent<engine::Image>();
        image.sprite = sprites[i % 4];
        if (i % 4 == 0) image.type = engine::Image::Type::Sliced;
        image.color = {0.4f + 0.003f * static_cast<float>(i), 0.7f, 0.9f, 1.0f};
        if (i % 4 != 0) continue;
        engine::GameObject& label = context.CreateObject("Label", &o.transform());
        label.AddComponent<engine::RectTransform>().Place({0.5f, 0.0f}, {100.0f, 30.0f}, {0.0f, -10.0f});
        auto& text = label.AddComponent<engine::Text>();
        text.text = "Level " + std::to_string(i / 4 + 1);
        text.fontSize = 24.0f;
    }
}

void Report(benchmark::State& state, engine::EngineContext& context, std::size_t allocationsBefore) {
    const auto& stats = context.Service<engine::RenderSystem>().stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["canvas_draw_calls"] = stats.canvasDrawCalls;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench_support::AllocationCount() - allocationsBefore),
                           benchmark::Counter::kAvgIterations);
}

// A whole frame: layout, geometry, submission.
void BM_CanvasFrame(benchmark::State& state) {
    auto window = bench_support::OpenOffscreenWindow();
    if (!window) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    {
        engine::EngineContext context;
        context.Service<engine::Screen>().Set(window->pixelWidth(), window->pixelHeight());
        context.Service<engine::RenderSystem>();
        BuildCanvas(context);
        for (int i = 0; i < 10; ++i) context.Frame(1.0 / 60.0);
        glFinish();
        const std::size_t before = bench_support::AllocationCount();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            context.Frame(1.0 / 60.0);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            glFinish();
        }
        Report(state, context, before);
    }
}
BENCHMARK(BM_CanvasFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Layout and geometry alone, without a GPU.
void BM_CanvasLayout(benchmark::State& state) {
    engine::EngineContext context;
    context.Service<engine::Screen>().Set(540, 960);
    BuildCanvas(context);
    engine::UiSystem& ui = context.Service<engine::UiSystem>();
    ui.Layout();
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) ui.Layout();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench_support::AllocationCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CanvasLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
