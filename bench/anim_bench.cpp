// The cost of evaluating animators: 500 characters of 10 animated parts each, one frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "support/allocation_counter.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_system.h"
#include "platform/core/engine_context.h"

namespace {

constexpr int kCharacters = 500;
constexpr int kParts = 10;

// Has to match the names Crowd gives its objects: part 3 is "Body/Part3", seen from the root that
// carries the Animator.
std::string PartPath(int part) { return "Body/Part" + std::to_string(part); }

// A looping clip moving and turning every part through five keys.
std::shared_ptr<engine::AnimationClip> PartsClip(const char* name, float length, float phase) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, true);
    for (int part = 0; part < kParts; ++part) {
        for (int key = 0; key <= 4; ++key) {
            // Spaces the keys a quarter of the clip apart, both ends included: a length of 0.5
            // gives 0, 0.125, 0.25, 0.375 and 0.5.
            const float t = length * static_cast<float>(key) / 4.0f;
            // Keys 0 and 4 get the same wave, so the position joins up when the clip loops: part 1
            // runs 0.1, 0.2, 0.3, 0, 0.1 plus phase. A phase of 0.5 keeps the run values (0.5 to
            // 0.8) clear of the idle ones (0 to 0.3), so a blend mixes poses that differ.
            const float wave = static_cast<float>((key + part) % 4) * 0.1f + phase;
            clip->AddPositionKey(PartPath(part), t, {wave, 0.1f * static_cast<float>(part), 0});
            clip->AddRotationKey(PartPath(part), t, engine::Quaternion::Euler(wave * 90.0f, 10.0f * key, 0));
        }
    }
    return clip;
}

// All the animators share one controller. The raw pointers refer to components that live in
// context, so they are good only as long as the crowd is.
struct Crowd {
    engine::EngineContext context;
    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>();
    std::vector<engine::Animator*> animators;

    Crowd() {
        controller->AddBool("Run");
        controller->AddState("Idel", PartsClip("Idel", 1.0f, 0.0f));
        controller->AddState("Run", PartsClip("Run", 0.5f, 0.5f));
        // This transition and the next test the same bool in opposite senses, so setting "Run" is
        // enough to send an animator either way.
        controller->AddTransition("Idel", "Run", {{"Run", engine::AnimatorConditionMode::If}});
        controller->AddTransition("Run", "Idel", {{"Run", engine::AnimatorConditionMode::IfNot}});
        for (int i = 0; i < kCharacters; ++i) {
            engine::GameObject& root = context.CreateObject("Enemy");
            engine::GameObject& body = context.CreateObject("Body", &root.transform());
            for (int part = 0; part < kParts; ++part)
                context.CreateObject("Part" + std::to_string(part), &body.transform());
            auto& animator = root.AddComponent<engine::Animator>();
            animator.SetController(controller);
            animators.push_back(&animator);
        }
    }
};

// Call it after the timed loop, with the allocation count read just before that loop, so that
// building the crowd is left out.
void Report(benchmark::State& state, std::size_t allocationsBefore) {
    // Rate plus invert turns the count into time per item: 100 iterations make 50,000 animator
    // updates, and if they took 0.1 s the result is 2 microseconds.
    state.counters["s_per_animator"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCharacters,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The floor of 1 avoids dividing by zero if no iteration ran.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::AllocationCount() - allocationsBefore) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

// Every animator plays its idle clip.
void BM_EvaluateAnimators(benchmark::State& state) {
    Crowd crowd;
    auto& system = crowd.context.Service<engine::AnimatorSystem>();
    // Warm-up: work done only in the first updates stays out of both the timing and the allocation
    // count.
    for (int i = 0; i < 10; ++i) system.Update(1.0f / 60.0f);
    const std::size_t before = bench_support::AllocationCount();
    for (auto _ : state) {
        system.Update(1.0f / 60.0f);
    }
    Report(state, before);
}
BENCHMARK(BM_EvaluateAnimators)->Unit(benchmark::kMicrosecond);

// Every animator switches between idle and run every 30 frames, so most frames blend two clips.
void BM_EvaluateCrossFadingAnimators(benchmark::State& state) {
    Crowd crowd;
    auto& system = crowd.context.Service<engine::AnimatorSystem>();
    for (int i = 0; i < 10; ++i) system.Update(1.0f / 60.0f);
    const std::size_t before = bench_support::AllocationCount();
    int frame = 0;
    bool run = false;
    for (auto _ : state) {
        // The counter is raised before the test, so the first switch to run comes on frame 30 and
        // the switch back on frame 60, half a second of animation time apart.
        if (++frame % 30 == 0) {
            run = !run;
            for (auto* a : crowd.animators) a->SetBool("Run", run);
        }
        system.Update(1.0f / 60.0f);
    }
    Report(state, before);
}
BENCHMARK(BM_EvaluateCrossFadingAnimators)->Unit(benchmark::kMicrosecond);

}  // namespace
