// The cost of the frame loop's behaviour walks and of instantiating a template.
#include <benchmark/benchmark.h>

#include "platform/core/engine_context.h"
#include "support/allocation_counter.h"

namespace {

using bench_support::AllocationCount;

// Overrides every per-frame hook with an empty body, so each walk makes a real virtual call.
class EmptyHooks : public engine::Behaviour {
protected:
    void OnPhysicsStep() override {}
    void OnFrame() override {}
    void OnLateFrame() override {}
};

void BM_FrameOfEmptyBehaviours(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::EngineContext context;
    for (int i = 0; i < count; ++i) context.CreateObject("Object").AddComponent<EmptyHooks>();
    context.Frame(1.0 / 60.0);  // the start phase
    const std::size_t before = AllocationCount();
    for (auto _ : state) context.Frame(1.0 / 60.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // Spreads the whole frame over the behaviours, the loop's fixed cost included: with 10,000 of
    // them, a 200 microsecond frame reads as 20 ns each.
    state.counters["ns_per_behaviour_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfEmptyBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Deactivating and reactivating an object with a few behaviours, as pools do with their clones.
void BM_ToggleActive(benchmark::State& state) {
    engine::EngineContext context;
    engine::GameObject& clone = context.CreateObject("Clone");
    // The behaviours sit on four children, not on the clone itself, so toggling the clone has to
    // reach them through the hierarchy.
    for (int i = 0; i < 4; ++i) context.CreateObject("Part", &clone.transform()).AddComponent<EmptyHooks>();
    // One untimed toggle and a frame come first, so that first-time work is done before the
    // allocations are counted.
    clone.SetActive(false);
    clone.SetActive(true);
    context.Frame(1.0 / 60.0);
    const std::size_t before = AllocationCount();
    // No frame runs between the toggles, so only the two SetActive calls are timed. Each pass ends
    // with the clone active, as the next one expects to find it.
    for (auto _ : state) {
        clone.SetActive(false);
        clone.SetActive(true);
    }
    state.counters["allocs_per_toggle"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ToggleActive);

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    engine::EngineContext context;
    context.templates().Register("Twenty", [](engine::GameObject& root) {
        engine::EngineContext& ctx = root.context();
        engine::Transform* parent = &root.transform();
        root.AddComponent<EmptyHooks>();
        // Starts at 1 because the root is the first of the twenty objects. The counter at the end
        // divides by the same 20, so change both together.
        for (int i = 1; i < 20; ++i) {
            // Each child hangs below the one before, except that every fourth starts again at the
            // root. Parts 1 to 3 form one chain, then 4 to 7, 8 to 11, 12 to 15 and 16 to 19: five
            // branches, at most four deep.
            engine::GameObject& child = ctx.CreateObject("Part", i % 4 == 0 ? &root.transform() : parent);
            child.transform().SetLocalPosition({0, 0.1f * static_cast<float>(i), 0});
            child.AddComponent<EmptyHooks>();
            parent = &child.transform();
        }
    });
    // A common parent for the clones, through which the clean-up below finds them.
    engine::GameObject& level = context.CreateObject("Level");
    int made = 0;
    for (auto _ : state) {
        engine::GameObject& clone = context.Instantiate("Twenty", &level.transform());
        benchmark::DoNotOptimize(&clone);
        // 500 clones are 10,000 objects, the most the scene holds before it is emptied.
        if (++made == 500) {
            // Keep the scene small: clear what was made, outside the timing.
            state.PauseTiming();
            // Counts down so that removing a child can't shift the index of one still to be
            // visited.
            for (int i = level.transform().childCount() - 1; i >= 0; --i)
                context.DestroyImmediate(level.transform().GetChild(i).gameObject());
            made = 0;
            state.ResumeTiming();
        }
    }
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.iterations()) * 20,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
