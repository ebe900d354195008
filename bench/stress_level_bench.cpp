// The game's own stress level (assets/levels/stress.json: 50 enemies of the second to fourth types, 24 crates,
// 8 barrels, 4 brick walls and 40 coins on a 40 x 40 m arena) played in-process by the autoplay bot, as
// `dartblink --headless --level-file assets/levels/stress.json --autoplay --frames 3600` plays it: 600 frames of
// warm-up, then the median and p99 of 3600 frames' own work and the allocations per frame: over all frames, over
// the frames of play, and in the frames that built a level (with their time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay_bot.h"
#include "content/game_scene.h"
#include "content/game_templates.h"
#include "level/file/level_list.h"
#include "level/file/level_loader.h"
#include "level/file/level_template_catalog.h"
#include "level/file/level_templates.h"
#include "level/level_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "support/allocation_counter.h"
#include "support/frame_times.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmup = 600;
constexpr int kFrames = 3600;
constexpr std::uint64_t kSeed = 1;  // a headless run's seed

// The game scene on the stress level, with the bot installed, as a headless run builds it.
struct StressLevel {
    engine::EngineContext context{[] {
        engine::EngineOptions options;
        options.randomSeed = kSeed;
        return options;
    }()};
    bool built = false;

    StressLevel() {
        context.Service<engine::AudioSystem>().UseNoDevice("benchmark");
        LevelTemplateCatalog catalog;
        RegisterGameTemplates(context, catalog);
        LevelErrors errors;
        std::vector<LevelDescription> levels = LoadLevelFiles({ShippedLevelFolder() + "/stress.json"}, catalog, errors);
        if (!errors.empty() || levels.empty()) return;
        LevelRegistration registration = RegisterLevelTemplates(context, std::move(levels), catalog);
        if (registration.names.empty()) return;
        GameSceneOptions scene;
        scene.levels = registration.names;
        BuildGameScene(context, scene);
        AutoplayBot::Install(context, kSeed);
        built = true;
    }
};

engine::ObjectId CurrentLevelId(const LevelManager* manager) {
    const engine::GameObject* level = manager ? manager->CurrentLevel() : nullptr;
    return level ? level->id() : engine::ObjectId{};
}

// What the measured frames did, split into frames of play and the frames in which a level was built (a lost or
// won level is played again or the next one made: a new level instance each time).
struct FrameFigures {
    double allocationsPerFrame = 0;  // over all frames
    double allocatingFrames = 0;     // the share of frames that allocated at all
    double playAllocationsPerFrame = 0;
    double playAllocatingFrames = 0;
    double playMaxMs = 0;
    int levelsBuilt = 0;
    double buildAllocations = 0;  // per level-building frame
    double buildMs = 0;           // the mean wall time of a level-building frame
    double buildMaxMs = 0;
};

void BM_StressLevel(benchmark::State& state) {
    double median = 0, p99 = 0, max = 0;
    FrameFigures figures;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<StressLevel>();
        if (!level->built) {
            state.SkipWithError("the stress level did not load");
            return;
        }
        state.ResumeTiming();
        for (int i = 0; i < kWarmup; ++i) level->context.Frame(kFrame);
        bench_support::FrameTimes times(kFrames);
        const LevelManager* manager = LevelManager::Instance();
        engine::ObjectId levelBefore = CurrentLevelId(manager);
        FrameFigures f;
        std::size_t allocations = 0, playAllocations = 0, buildAllocations = 0;
        int framesAllocating = 0, playFramesAllocating = 0;
        double buildSeconds = 0;
        for (int i = 0; i < kFrames; ++i) {
            const std::size_t frameBefore = bench_support::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            level->context.Frame(kFrame);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            times.Add(seconds);
            const std::size_t made = bench_support::AllocationCount() - frameBefore;
            allocations += made;
            if (made > 0) ++framesAllocating;
            const engine::ObjectId now = CurrentLevelId(manager);
            if (now != levelBefore) {
                ++f.levelsBuilt;
                buildAllocations += made;
                buildSeconds += seconds;
                f.buildMaxMs = std::max(f.buildMaxMs, seconds * 1000.0);
            } else {
                playAllocations += made;
                if (made > 0) ++playFramesAllocating;
                f.playMaxMs = std::max(f.playMaxMs, seconds * 1000.0);
            }
            levelBefore = now;
        }
        const int playFrames = kFrames - f.levelsBuilt;
        f.allocationsPerFrame = static_cast<double>(allocations) / kFrames;
        f.allocatingFrames = static_cast<double>(framesAllocating) / kFrames;
        if (playFrames > 0) {
            f.playAllocationsPerFrame = static_cast<double>(playAllocations) / playFrames;
            f.playAllocatingFrames = static_cast<double>(playFramesAllocating) / playFrames;
        }
        if (f.levelsBuilt > 0) {
            f.buildAllocations = static_cast<double>(buildAllocations) / f.levelsBuilt;
            f.buildMs = buildSeconds * 1000.0 / f.levelsBuilt;
        }
        figures = f;
        median = times.MedianMs();
        p99 = times.P99Ms();
        max = times.MaxMs();
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = max;
    state.counters["allocs_per_frame"] = figures.allocationsPerFrame;
    state.counters["allocating_frames"] = figures.allocatingFrames;
    state.counters["play_allocs_per_frame"] = figures.playAllocationsPerFrame;
    state.counters["play_allocating_frames"] = figures.playAllocatingFrames;
    state.counters["play_max_ms"] = figures.playMaxMs;
    state.counters["levels_begun"] = figures.levelsBuilt;
    state.counters["build_allocs"] = figures.buildAllocations;
    state.counters["build_ms"] = figures.buildMs;
    state.counters["build_max_ms"] = figures.buildMaxMs;
    state.counters["peak_rss_mb"] = bench_support::PeakResidentMb();
}
BENCHMARK(BM_StressLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
