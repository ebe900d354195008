// The engine-level stress arena: a seeded scene of character mover, path agents with avoidance, animators,
// ragdolls with joints, explosion forces, trigger overlaps, tweens and a UI canvas laid out (not drawn), 600
// frames of warm-up and 3600 measured. As a benchmark it reports the median and p99 frame, the physics share,
// what the scene did and the allocations per frame; with --frames N it runs once and prints one line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stress_arena_layout.h"
#include "stress_arena_scene.h"

namespace {

void Report(benchmark::State& state, const stress_arena::ArenaRun& run) {
    state.counters["median_ms"] = run.medianMs;
    state.counters["p99_ms"] = run.p99Ms;
    state.counters["max_ms"] = run.maxMs;
    state.counters["physics_ms"] = run.physicsMsPerFrame;
    state.counters["dynamic_bodies"] = run.averageDynamicBodies;
    state.counters["all_bodies"] = run.averageBodies;
    state.counters["deaths_per_s"] = run.deathsPerSecond;
    state.counters["breaks_per_s"] = run.breaksPerSecond;
    state.counters["darts_per_s"] = run.dartsPerSecond;
    state.counters["fewest_chasers"] = run.fewestChasers;
    state.counters["allocs_per_frame"] = run.allocationsPerFrame;
    state.counters["peak_rss_mb"] = run.peakResidentMb;
}

// One iteration is one whole run: a fresh arena, its warm-up and its measured minute.
void BM_StressArena(benchmark::State& state) {
    stress_arena::ArenaRun run;
    for (auto _ : state) {
        state.PauseTiming();
        auto arena = std::make_unique<stress_arena::StressArena>();
        state.ResumeTiming();
        run = arena->Run(stress_arena::kWarmupFrames, stress_arena::kMeasuredFrames);
        state.PauseTiming();
        arena.reset();
        state.ResumeTiming();
    }
    Report(state, run);
}
BENCHMARK(BM_StressArena)->Unit(benchmark::kMillisecond)->Iterations(1);

void PrintLine(const stress_arena::ArenaRun& run, int frames) {
    std::printf(
        "stress_arena: frames %d, median %.3f ms, p99 %.3f ms, max %.3f ms, physics %.3f ms/frame, "
        "bodies %.1f (dynamic %.1f), deaths %.2f/s, breaks %.2f/s, darts %.2f/s, fewest chasers %d, "
        "allocations %.2f/frame, peak RSS %.1f MB\n",
        frames, run.medianMs, run.p99Ms, run.maxMs, run.physicsMsPerFrame, run.averageBodies,
        run.averageDynamicBodies, run.deathsPerSecond, run.breaksPerSecond, run.dartsPerSecond, run.fewestChasers,
        run.allocationsPerFrame, run.peakResidentMb);
}

// A count given on the command line, or -1 when it is not a whole number from 0 up.
int ParseCount(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 10'000'000) return -1;
    return static_cast<int>(value);
}

}  // namespace

int main(int argc, char** argv) {
    // --frames N [--warmup N]: one run, one line. Anything else goes to the benchmark library.
    int frames = 0;
    int warmup = stress_arena::kWarmupFrames;
    for (int i = 1; i < argc; ++i) {
        const bool isFrames = std::strcmp(argv[i], "--frames") == 0;
        const bool isWarmup = std::strcmp(argv[i], "--warmup") == 0;
        if (!isFrames && !isWarmup) continue;
        const int value = i + 1 < argc ? ParseCount(argv[i + 1]) : -1;
        if (value < (isFrames ? 1 : 0)) {
            std::fprintf(stderr, "stress_arena: %s needs a whole number from %d up\n", argv[i], isFrames ? 1 : 0);
            return 2;
        }
        (isFrames ? frames : warmup) = value;
        ++i;
    }
    if (frames > 0) {
        stress_arena::StressArena arena;
        PrintLine(arena.Run(warmup, frames), frames);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
