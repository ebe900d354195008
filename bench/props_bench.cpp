// The props' cost once broken: five crates breaking within a second (their 40 pieces thrown and dissolving) and
// a wall of 30 bricks flying, time per frame of the whole game scene without drawing, and allocations per frame
// on the frames between breaks (the pieces come with their props; nothing is made in play).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "content/game_templates.h"
#include "level/level_manager.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "props/broke_base.h"
#include "support/allocation_counter.h"
#include "support/bench_level.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The game scene with one level: a floor, the player at the origin and the props of `templateName` in a row
// 8 m ahead, 3 m apart.
struct PropField {
    engine::EngineContext context;
    LevelTemplateCatalog catalog;
    std::vector<engine::Handle<Broke_Base>> props;

    PropField(const std::string& templateName, int count) {
        context.Service<engine::Screen>().Set(540, 960);
        RegisterGameTemplates(context, catalog);
        context.templates().Register("BenchLevel", [templateName, count](engine::GameObject& root) {
            BuildBenchFloor(root);
            for (int i = 0; i < count; ++i) {
                engine::GameObject& p = root.context().Instantiate(templateName, &root.transform());
                p.transform().SetLocalPosition({(static_cast<float>(i) - (count - 1) * 0.5f) * 3.0f, 0.0f, 8.0f});
            }
        });
        GameSceneOptions options;
        options.levels = {"BenchLevel"};
        BuildGameScene(context, options);
        Step(30);
        std::vector<Broke_Base*> found;
        if (engine::GameObject* level = context.scene().FindObjectOfType<LevelManager>()->CurrentLevel())
            level->GetComponentsInChildren(found, true);
        for (Broke_Base* p : found) props.emplace_back(p);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) context.Frame(kFrame);
    }
    void Break(std::size_t i) {
        if (Broke_Base* p = props[i].Get()) p->Break(p->transform().position() + engine::Vector3{0.0f, 0.5f, -0.5f});
    }
};

void Report(benchmark::State& state, double micros, int frames, std::size_t quietAllocations, int quietFrames) {
    state.counters["us_per_frame"] = micros / frames;
    state.counters["allocs_per_frame_between_breaks"] = static_cast<double>(quietAllocations) / quietFrames;
}

// One iteration: a fresh field of five crates (not timed), then a second in which one crate breaks every 12
// frames, then a second more of their pieces dissolving.
void BM_CratesBreaking(benchmark::State& state) {
    double micros = 0.0;
    int frames = 0;
    std::size_t quiet = 0;
    int quietFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<PropField>("Broke_Box", 5);
        state.ResumeTiming();
        for (int f = 0; f < 120; ++f) {
            const bool breaks = f % 12 == 0 && f < 60;
            const std::size_t before = bench_support::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            if (breaks) field->Break(static_cast<std::size_t>(f / 12));
            field->Step(1);
            micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            ++frames;
            if (!breaks && f > 60) {
                quiet += bench_support::AllocationCount() - before;
                ++quietFrames;
            }
        }
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
    Report(state, micros, frames, quiet, quietFrames);
}
BENCHMARK(BM_CratesBreaking)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration: a fresh wall (not timed), broken, then two seconds of its 30 bricks flying.
void BM_WallFlying(benchmark::State& state) {
    double micros = 0.0;
    int frames = 0;
    std::size_t quiet = 0;
    int quietFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<PropField>("Broke_Wall", 1);
        state.ResumeTiming();
        for (int f = 0; f < 120; ++f) {
            const std::size_t before = bench_support::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            if (f == 0) field->Break(0);
            field->Step(1);
            micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            ++frames;
            if (f > 10) {
                quiet += bench_support::AllocationCount() - before;
                ++quietFrames;
            }
        }
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
    Report(state, micros, frames, quiet, quietFrames);
}
BENCHMARK(BM_WallFlying)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same scene with the props standing: the frame's cost without breaking, to take away.
void BM_PropsStanding(benchmark::State& state) {
    PropField field("Broke_Box", 5);
    for (auto _ : state) field.Step(1);
}
BENCHMARK(BM_PropsStanding)->Unit(benchmark::kMicrosecond);

}  // namespace
