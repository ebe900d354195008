// The cost of updating running tweens, of making one, and the allocations of a warm frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/engine_context.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_service.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kTweens = 10000;
constexpr double kFrame = 1.0 / 60.0;

std::vector<engine::Transform*> MakeObjects(engine::EngineContext& context, int count) {
    std::vector<engine::Transform*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(&context.CreateObject("Mover").transform());
    return objects;
}

// Warms the tweens up (started, swept), counts the allocations of ten seconds of frames of our own (so the
// benchmark's own bookkeeping is not counted), then times frames of `tweens` running tweens.
void TimeWarmFrames(benchmark::State& state, engine::EngineContext& context, int tweens) {
    for (int i = 0; i < 3; ++i) context.Frame(kFrame);
    const std::size_t allocationsBefore = bench_support::AllocationCount();
    for (int i = 0; i < 600; ++i) context.Frame(kFrame);
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench_support::AllocationCount() - allocationsBefore) / 600.0;
    for (auto _ : state) context.Frame(kFrame);
    state.counters["ns_per_tween_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * tweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A frame of the same world with no tweens: what the loop itself costs.
void BM_FrameWithoutTweens(benchmark::State& state) {
    engine::EngineContext context;
    MakeObjects(context, kTweens);
    context.Service<engine::TweenService>();
    context.Frame(kFrame);
    for (auto _ : state) context.Frame(kFrame);
}
BENCHMARK(BM_FrameWithoutTweens)->Unit(benchmark::kMicrosecond);

// 10,000 position tweens with an ease, all running, updated for one frame.
void BM_FrameOfRunningPositionTweens(benchmark::State& state) {
    const auto ease = static_cast<engine::Ease>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    engine::EngineContext context;
    const auto objects = MakeObjects(context, count);
    for (int i = 0; i < count; ++i) {
        const float f = static_cast<float>(i);
        engine::TweenPosition(*objects[static_cast<std::size_t>(i)], {f, 1.0f, -f}, 1.0f)
            .SetEase(ease)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    TimeWarmFrames(state, context, count);
}
BENCHMARK(BM_FrameOfRunningPositionTweens)
    ->Args({static_cast<int>(engine::Ease::OutQuad), kTweens})
    ->Args({static_cast<int>(engine::Ease::InOutSine), kTweens})
    ->Args({static_cast<int>(engine::Ease::OutQuad), 1000})
    ->Unit(benchmark::kMicrosecond);

// The full update path: one-axis tweens, each with an update callback.
void BM_FrameOfAxisTweensWithUpdateCallbacks(benchmark::State& state) {
    engine::EngineContext context;
    const auto objects = MakeObjects(context, kTweens);
    std::size_t updates = 0;
    for (engine::Transform* t : objects) {
        engine::TweenPositionAxis(*t, engine::Axis::Y, 3.0f, 1.0f).SetLoops(-1).OnUpdate([&updates] { ++updates; });
    }
    TimeWarmFrames(state, context, kTweens);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_FrameOfAxisTweensWithUpdateCallbacks)->Unit(benchmark::kMicrosecond);

// Making one position tween from a warm pool (the pool is emptied now and then, outside the timing).
void BM_CreatePositionTween(benchmark::State& state) {
    engine::EngineContext context;
    const auto objects = MakeObjects(context, 1000);
    auto& tweens = context.Service<engine::TweenService>();
    auto clear = [&] {
        tweens.KillAll();
        context.Frame(kFrame);
    };
    for (int i = 0; i < 1000; ++i) engine::TweenPosition(*objects[static_cast<std::size_t>(i)], {1, 2, 3}, 1.0f);
    clear();
    std::size_t made = 0;
    std::size_t allocations = 0;
    std::size_t allocationsBefore = bench_support::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::TweenPosition(*objects[made], {1, 2, 3}, 1.0f).SetEase(engine::Ease::OutSine));
        if (++made == objects.size()) {
            state.PauseTiming();
            allocations += bench_support::AllocationCount() - allocationsBefore;
            clear();
            made = 0;
            allocationsBefore = bench_support::AllocationCount();
            state.ResumeTiming();
        }
    }
    allocations += bench_support::AllocationCount() - allocationsBefore;
    state.counters["allocations_per_creation"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CreatePositionTween);

}  // namespace
