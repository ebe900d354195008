// The cost of mixing, and of the audio system's end-of-frame work for a scene's sources.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/core/engine_context.h"
#include "support/allocation_counter.h"

namespace {

using bench_support::AllocationCount;

// Not random: a ramp from 0 to 0.48 that repeats every 97 samples, so each run mixes the same
// data. The length is in frames, each holding kMixChannels samples.
std::shared_ptr<const engine::SampleBuffer> Noise(std::size_t frames) {
    auto clip = std::make_shared<engine::SampleBuffer>();
    clip->samples.resize(frames * engine::kMixChannels);
    for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = static_cast<float>(i % 97) / 200.0f;
    return clip;
}

// One device buffer (1024 frames, about 21 ms) of `voices` looping voices.
void BM_MixBuffer(benchmark::State& state) {
    const auto voices = static_cast<std::size_t>(state.range(0));
    engine::Mixer mixer;
    mixer.Resize(voices);
    const auto clip = Noise(engine::kMixRate / 3);
    for (std::size_t i = 0; i < voices; ++i) {
        auto& v = mixer.voice(i);
        v.clip = clip;
        v.loop = true;
        v.playing = true;
        v.volume = 0.5f;
        // Staggers the voices so that they don't all read the same part of the shared clip: voice
        // 1 starts at 331, voice 31 at 10,261.
        v.position = i * 331;
    }
    std::vector<float> out(1024 * engine::kMixChannels);
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        // Keeps the compiler from treating the mixed output as unused.
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocs_per_buffer"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    // Time divided by the voice frames mixed; 32 voices make 32 x 1024 = 32,768 of them per
    // iteration.
    state.counters["ns_per_voice_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(voices) * 1024,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBuffer)->Arg(8)->Arg(32);

// A frame of a world with `sources` sources, all playing, and one restarted each frame (as a hit sound would be).
void BM_FrameWithSources(benchmark::State& state) {
    const auto sources = static_cast<int>(state.range(0));
    engine::EngineContext context;
    auto& audio = context.Service<engine::AudioSystem>();
    const auto clip = audio.AddClip("noise", Noise(engine::kMixRate));
    std::vector<engine::AudioSource*> list;
    for (int i = 0; i < sources; ++i) {
        auto& source = context.CreateObject("sound").AddComponent<engine::AudioSource>(clip);
        // Looping keeps a source from running out of clip, however many iterations the benchmark
        // chooses to run.
        source.SetLoop(true);
        source.Play();
        list.push_back(&source);
    }
    // One frame before the count is read, so that what the sources need on their first frame isn't
    // measured.
    context.Frame(1.0 / 60.0);
    std::size_t next = 0;
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        // Takes the sources in turn: with 16 of them, the 17th iteration comes back to the first.
        // The Play call is inside the timed loop, so its cost is part of the result.
        list[next++ % list.size()]->Play();
        context.Frame(1.0 / 60.0);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithSources)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
