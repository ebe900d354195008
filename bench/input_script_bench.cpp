// The cost of playing an input script through the input, per scripted tap: taps one per frame (the finger's
// touch needs two frames, so the taps queue up behind each other) against taps every second frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/engine_context.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace {

std::string Taps(int count, int spacing) {
    std::string text = R"({"events":[)";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += R"({"frame":)" + std::to_string(1 + i * spacing) + R"(,"tap":[10,20],"finger":0})";
    }
    return text + "]}";
}

// Parses the script, installs it and plays every frame it spans.
void BM_PlayTaps(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto spacing = static_cast<int>(state.range(1));
    const std::string text = Taps(count, spacing);
    for (auto _ : state) {
        std::string error;
        auto script = engine::InputScript::Parse(text, error);
        if (!script) {
            state.SkipWithError(error.c_str());
            break;
        }
        engine::EngineContext context;
        script->Install(context.Service<engine::Input>());
        for (std::int64_t frame = 0; frame <= script->lastFrame(); ++frame) context.Frame(1.0 / 60.0);
        benchmark::DoNotOptimize(context.Service<engine::Input>().touchCount());
    }
    // Seconds per tap (shown with an SI prefix: "u" for microseconds).
    state.counters["per_tap"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayTaps)
    ->ArgNames({"taps", "spacing"})
    ->Args({10000, 1})
    ->Args({40000, 1})
    ->Args({40000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
