// The cost the recorder adds to a frame: a bare context's frame with the input applying N pointer moves, without
// a recorder and with one streaming to a file (each frame's line written and flushed), and the allocations a
// warm recorded frame makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/input/input.h"
#include "platform/input/input_recorder.h"
#include "support/allocation_counter.h"

namespace {

void Frames(benchmark::State& state, bool record) {
    const auto moves = static_cast<int>(state.range(0));
    engine::EngineContext context;
    engine::Input& input = context.Service<engine::Input>();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "dartblink_recorder_bench.json";
    std::shared_ptr<engine::InputRecorder> recorder;
    if (record) {
        std::string error;
        recorder = engine::InputRecorder::Open(path.string(), error);
        if (!recorder) {
            state.SkipWithError(error.c_str());
            return;
        }
        recorder->Attach(context, {1, 1});
    }
    float x = 0.0f;
    const auto frame = [&] {
        for (int i = 0; i < moves; ++i) input.Queue({engine::InputEvent::Type::PointerMove, 0, {x += 0.37f, 512.25f}});
        if (recorder) recorder->SetFrameTime(1.0 / 60.0);
        context.Frame(1.0 / 60.0);
    };
    for (int i = 0; i < 100; ++i) frame();  // warm
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations());
    if (recorder) {
        std::string error;
        recorder->Close(error);
    }
    std::filesystem::remove(path);
}

void BM_FrameWithoutRecorder(benchmark::State& state) { Frames(state, false); }
void BM_FrameRecorded(benchmark::State& state) { Frames(state, true); }

BENCHMARK(BM_FrameWithoutRecorder)->ArgName("moves")->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRecorded)->ArgName("moves")->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
