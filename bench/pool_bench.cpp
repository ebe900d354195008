// The cost of a release from a warm pool: a map lookup plus queue work, with allocations per release.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/render/particle_effect.h"
#include "pool/l_pool_manager.h"
#include "support/allocation_counter.h"

namespace {

// A started scene with the registry and the game's pools: bare clones ("Spark", the hit-particle keys) and
// clones that carry a particle effect ("Effect").
struct PoolScene {
    engine::EngineContext context;

    PoolScene() {
        const char* bare[] = {"Spark",          "Dart_Player",        "CollisionBox", "CollisionOil", "CollisionWall",
                              "CollisionEnemy", "CollisionEnemyDart", "Coin",         "Dart_Enemy"};
        for (const char* name : bare) context.templates().Register(name, [](engine::GameObject&) {});
        context.templates().Register("Effect",
                                     [](engine::GameObject& root) { root.AddComponent<engine::ParticleEffect>(); });
        engine::GameObject& managers = context.CreateObject("Managers");
        managers.SetActive(false);
        auto& registry = managers.AddComponent<LPoolManager>();
        for (const char* name : bare) registry.pools.emplace_back(name, 8, PoolType::Obj, true);
        registry.pools.emplace_back("Effect", 8, PoolType::Obj, true);
        registry.pools.emplace_back("Bolt", 0, PoolType::Obj, false);
        context.templates().Register("Bolt", [](engine::GameObject&) {});
        managers.SetActive(true);
        context.Frame(1.0 / 60.0);  // the start step maps the hit particles
    }
};

void Report(benchmark::State& state, std::size_t allocationsBefore) {
    const auto made = static_cast<double>(bench_support::AllocationCount() - allocationsBefore);
    state.counters["ns_per_release"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_release"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}

// The player's dart: a pool that keeps handing out its one clone while it is still flying.
void BM_ReleaseReusingTheActiveHead(benchmark::State& state) {
    PoolScene scene;
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 90, 0);
    for (int i = 0; i < 16; ++i) LPoolManager::Release("Bolt", {0, 1, 0}, rotation);
    const std::size_t before = bench_support::AllocationCount();
    float x = 0;
    for (auto _ : state) {
        engine::GameObject& clone = LPoolManager::Release("Bolt", {x, 1, 0}, rotation);
        benchmark::DoNotOptimize(&clone);
        x += 0.001f;
    }
    Report(state, before);
}
BENCHMARK(BM_ReleaseReusingTheActiveHead);

// The pool's own work alone: the lookup and the queue turn, with no placement (the money icon's form).
void BM_ReleaseByKeyAloneReusingTheActiveHead(benchmark::State& state) {
    PoolScene scene;
    for (int i = 0; i < 16; ++i) LPoolManager::Release("Bolt");
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(&LPoolManager::Release("Bolt"));
    Report(state, before);
}
BENCHMARK(BM_ReleaseByKeyAloneReusingTheActiveHead);

// A release by key with position and rotation, and the user's return of the clone by deactivation.
void BM_ReleaseAndReturn(benchmark::State& state) {
    PoolScene scene;
    const engine::Quaternion rotation = engine::Quaternion::Euler(0, 90, 0);
    for (int i = 0; i < 16; ++i) LPoolManager::Release("Spark", {0, 1, 0}, rotation).SetActive(false);
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        engine::GameObject& clone = LPoolManager::Release("Spark", {1, 1, 0}, rotation);
        clone.SetActive(false);
    }
    Report(state, before);
}
BENCHMARK(BM_ReleaseAndReturn);

// A hit particle by PropType: the kind's key, then its pool.
void BM_ReleaseHitParticleByPropType(benchmark::State& state) {
    PoolScene scene;
    for (int i = 0; i < 16; ++i) LPoolManager::Release(PropType::Oil, {0, 0, 0}).SetActive(false);
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) LPoolManager::Release(PropType::Oil, {2, 0, 3}).SetActive(false);
    Report(state, before);
}
BENCHMARK(BM_ReleaseHitParticleByPropType);

// As above with a clone that carries a behaviour (its particle effect): activation and deactivation now
// run the clone's enable and disable steps in the engine.
void BM_ReleaseAndReturnCloneWithEffect(benchmark::State& state) {
    PoolScene scene;
    for (int i = 0; i < 16; ++i) LPoolManager::Release("Effect", {0, 0, 0}).SetActive(false);
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) LPoolManager::Release("Effect", {2, 0, 3}).SetActive(false);
    Report(state, before);
}
BENCHMARK(BM_ReleaseAndReturnCloneWithEffect);

}  // namespace
