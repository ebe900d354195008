// The cost of the game's sounds: making their sources at scene build (clips made on first use), and synthesising
// one sound, which a run someone hears pays once per sound, one a frame, after the first frame.
#include <benchmark/benchmark.h>

#include "data/sound/game_sound_recipes.h"
#include "data/sound/game_sounds.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"

namespace {

// AddGameSounds on a fresh context: what the scene build pays for sound before the first frame.
void BM_AddGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::EngineContext context;
            context.Service<engine::AudioSystem>().UseNoDevice("benchmark");
            engine::GameObject& parent = context.CreateObject("AudioManager");
            state.ResumeTiming();
            AddGameSounds(parent);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddGameSounds)->Unit(benchmark::kMicrosecond);

// Synthesising one sound of GameSoundRecipes (by index), with its levelling.
void BM_SynthesizeGameSound(benchmark::State& state) {
    const GameSoundRecipe& recipe = GameSoundRecipes()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(recipe.name));
    for (auto _ : state) benchmark::DoNotOptimize(recipe.Render());
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(recipe.Frames()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SynthesizeGameSound)->DenseRange(0, 11)->Unit(benchmark::kMicrosecond);

// Every sound at once: what synthesis at start-up used to cost before the first frame.
void BM_SynthesizeAllGameSounds(benchmark::State& state) {
    for (auto _ : state)
        for (const GameSoundRecipe& recipe : GameSoundRecipes()) benchmark::DoNotOptimize(recipe.Render());
}
BENCHMARK(BM_SynthesizeAllGameSounds)->Unit(benchmark::kMillisecond);

}  // namespace
