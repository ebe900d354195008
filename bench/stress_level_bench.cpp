// The game's own stress level (assets/levels/stress.json: 50 enemies of the second to fourth types, 24 crates,
// 8 barrels, 4 brick walls and 40 coins on a 40 x 40 m arena) played in-process by the autoplay bot, as
// `dartblink --headless --level-file assets/levels/stress.json --autoplay --frames 3600` plays it: 600 frames of
// warm-up, then the median and p99 of 3600 frames' own work, the allocations per frame, and what the bot did.
#include <benchmark/benchmark.h>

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

void BM_StressLevel(benchmark::State& state) {
    double median = 0, p99 = 0, max = 0, allocationsPerFrame = 0, restarts = 0, allocationFrames = 0;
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
        int levelsPlayed = 0;
        int framesAllocating = 0;
        const std::size_t before = bench_support::AllocationCount();
        for (int i = 0; i < kFrames; ++i) {
            const std::size_t frameBefore = bench_support::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            level->context.Frame(kFrame);
            times.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            if (bench_support::AllocationCount() != frameBefore) ++framesAllocating;
            // A lost or won level is played again or the next made: a new level instance each time.
            const engine::ObjectId now = CurrentLevelId(manager);
            if (now != levelBefore) ++levelsPlayed;
            levelBefore = now;
        }
        allocationsPerFrame = static_cast<double>(bench_support::AllocationCount() - before) / kFrames;
        allocationFrames = static_cast<double>(framesAllocating) / kFrames;
        median = times.MedianMs();
        p99 = times.P99Ms();
        max = times.MaxMs();
        restarts = levelsPlayed;
        state.PauseTiming();
        level.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["max_ms"] = max;
    state.counters["allocs_per_frame"] = allocationsPerFrame;
    state.counters["allocating_frames"] = allocationFrames;
    state.counters["levels_begun"] = restarts;
    state.counters["peak_rss_mb"] = bench_support::PeakResidentMb();
}
BENCHMARK(BM_StressLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
