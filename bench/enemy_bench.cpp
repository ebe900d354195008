// The enemies' cost: a frame of 50 chasing enemies (second to fourth types) on a level, without drawing, per
// enemy (sensor, controller, agent, animator together) and its allocations once warm; and the physics of the
// death halves, 10 enemies dying in one frame, that frame and the next 60.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

#include "content/game_scene.h"
#include "content/game_templates.h"
#include "enemy/check_enemy_distance.h"
#include "enemy/enemy_controller_base.h"
#include "framework/event_log.h"
#include "level/level_manager.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/physics/character_mover.h"
#include "player/player_controller.h"
#include "support/allocation_counter.h"
#include "support/bench_level.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
const char* const kChasers[] = {"Enemy_SecondType", "Enemy_ThirdType", "Enemy_FourthType"};

// How the enemies of a field behave: as their templates make them (they close in, strike and throw, and the
// ninja soon dies), or kept chasing (they sense the ninja anywhere on the floor and never come close enough to
// attack).
enum class Sensing { AsBuilt, ChaseOnly };

// The game scene with one level: a 60 x 60 m floor, the player at the origin and `count` enemies on a ring
// around it, far enough to chase (within trace distance, beyond attack distance).
struct EnemyField {
    engine::EngineContext context;
    LevelTemplateCatalog catalog;

    explicit EnemyField(int count, Sensing sensing = Sensing::AsBuilt) {
        context.Service<engine::Screen>().Set(540, 960);
        RegisterGameTemplates(context, catalog);
        context.templates().Register("BenchLevel", [count, sensing](engine::GameObject& root) {
            BuildBenchFloor(root);
            for (int i = 0; i < count; ++i) {
                engine::GameObject& e = root.context().Instantiate(kChasers[i % 3], &root.transform());
                const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
                const float r = 8.0f + static_cast<float>(i % 3) * 0.8f;
                e.transform().SetLocalPosition({r * std::cos(a), 0.0f, r * std::sin(a)});
                if (sensing == Sensing::ChaseOnly)
                    if (auto* sensor = e.GetComponent<CheckEnemyDistance>()) {
                        sensor->traceDistance = 1000.0f;
                        sensor->attackDistance = 0.0f;
                    }
            }
        });
        GameSceneOptions options;
        options.levels = {"BenchLevel"};
        BuildGameScene(context, options);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) context.Frame(kFrame);
    }
    // One frame in which the ninja walks on along a circle of 10 m radius at its walking speed, through its
    // character mover as the joystick walks it; the chasers, slower, follow it round and never catch it.
    void StepWalking() {
        constexpr float kRadius = 10.0f;
        const float step = PlayerController::kNormalSpeed * static_cast<float>(kFrame);
        walkAngle_ += step / kRadius;
        const engine::Vector3 heading{std::cos(walkAngle_), 0.0f, std::sin(walkAngle_)};
        if (PlayerController* player = PlayerController::Instance())
            if (engine::CharacterMover* mover = player->m_CharacterController.Get()) mover->Move(heading * step);
        context.Frame(kFrame);
    }

private:
    float walkAngle_ = 0.0f;
};

double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// 50 enemies chasing the walking ninja, every frame of it. Warm after five laps (a minute of play): each pool,
// list and path buffer has then grown to what the chase needs.
void BM_ChasingEnemies(benchmark::State& state) {
    const int count = 50;
    EnemyField field(count, Sensing::ChaseOnly);
    for (int i = 0; i < 3600; ++i) field.StepWalking();
    std::size_t allocations = 0;
    int frames = 0;
    for (auto _ : state) {
        const std::size_t before = bench_support::AllocationCount();
        field.StepWalking();
        allocations += bench_support::AllocationCount() - before;
        ++frames;
    }
    state.counters["us_per_enemy_frame"] =
        benchmark::Counter(static_cast<double>(frames) * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // That the frame measured is the one meant: how many were still chasing at the end, and the ninja alive.
    int chasing = 0;
    for (EnemyController_Base* e :
         LevelManager::Instance()->CurrentLevel()->GetComponentsInChildren<EnemyController_Base>())
        chasing += e->enemyState == EnemyState::Trace ? 1 : 0;
    state.counters["chasing_at_end"] = chasing;
    const PlayerController* player = PlayerController::Instance();
    state.counters["ninja_health_at_end"] = player ? player->health : 0;
}
BENCHMARK(BM_ChasingEnemies)->Unit(benchmark::kMicrosecond);

// The same level without enemies: the frame's cost without them, to take away.
void BM_EmptyLevelFrame(benchmark::State& state) {
    EnemyField field(0);
    field.Step(60);
    for (auto _ : state) field.Step(1);
}
BENCHMARK(BM_EmptyLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_TenDeathsAtOnce(benchmark::State& state) {
    double dyingFrame = 0.0;
    double next60 = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        EnemyField field(10);
        field.Step(30);
        auto enemies = LevelManager::Instance()->CurrentLevel()->GetComponentsInChildren<EnemyController_Base>();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        for (EnemyController_Base* e : enemies)
            if (Enemy_Base* pieces = e->m_Enemy.Get()) pieces->EnemyDead(e->transform().position(), e->e_Force);
        field.Step(1);
        auto t1 = std::chrono::steady_clock::now();
        field.Step(60);
        auto t2 = std::chrono::steady_clock::now();
        dyingFrame += Microseconds(t1 - t0);
        next60 += Microseconds(t2 - t1);
    }
    state.counters["us_dying_frame"] = dyingFrame / static_cast<double>(state.iterations());
    state.counters["us_next_60_frames"] = next60 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TenDeathsAtOnce)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
