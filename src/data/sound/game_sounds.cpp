#include "data/sound/game_sounds.h"

#include <array>
#include <span>
#include <string_view>

#include "framework/name_code.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/engine_context.h"

namespace {

using engine::ToneSegment;

// seconds, start Hz, end Hz, noise, gain, attack, decay
constexpr std::array kCoin{ToneSegment{0.07f, 988.0f, 988.0f, 0.0f, 0.35f, 0.002f, 0.05f},
                           ToneSegment{0.22f, 1319.0f, 1319.0f, 0.0f, 0.35f, 0.002f, 0.08f}};
constexpr std::array kPickup{ToneSegment{0.16f, 520.0f, 1560.0f, 0.0f, 0.3f, 0.004f, 0.09f}};
constexpr std::array kSmash{ToneSegment{0.05f, 110.0f, 55.0f, 0.3f, 0.6f, 0.001f, 0.04f},
                            ToneSegment{0.35f, 90.0f, 40.0f, 0.85f, 0.45f, 0.001f, 0.1f}};
constexpr std::array kGlassbreak{ToneSegment{0.04f, 3200.0f, 2600.0f, 0.5f, 0.4f, 0.001f, 0.03f},
                                 ToneSegment{0.3f, 4200.0f, 1800.0f, 0.9f, 0.3f, 0.001f, 0.09f}};
constexpr std::array kUpgrade{ToneSegment{0.09f, 523.0f, 523.0f, 0.0f, 0.3f, 0.003f, 0.08f},
                              ToneSegment{0.09f, 659.0f, 659.0f, 0.0f, 0.3f, 0.003f, 0.08f},
                              ToneSegment{0.2f, 784.0f, 784.0f, 0.0f, 0.3f, 0.003f, 0.12f}};
constexpr std::array kRecycle{ToneSegment{0.2f, 900.0f, 300.0f, 0.2f, 0.3f, 0.003f, 0.1f}};
// A steady hum meant to loop: no decay, so the loop point does not click.
constexpr std::array kEngine{ToneSegment{0.5f, 60.0f, 60.0f, 0.15f, 0.2f, 0.0f, 0.0f}};

struct Sound {
    std::string_view name;
    std::span<const ToneSegment> recipe;
};

}  // namespace

void AddGameSounds(engine::GameObject& parent) {
    const std::array<Sound, 7> sounds{{
        {NameCode::SoundCoin, kCoin},
        {NameCode::SoundEngine, kEngine},
        {NameCode::SoundPickup, kPickup},
        {NameCode::SoundRecycle, kRecycle},
        {NameCode::SoundSmash, kSmash},
        {NameCode::SoundUpgrade, kUpgrade},
        {NameCode::SoundGlassbreak, kGlassbreak},
    }};
    engine::EngineContext& context = parent.context();
    auto& audio = context.Service<engine::AudioSystem>();
    std::uint32_t seed = 1;
    for (const Sound& sound : sounds) {
        const auto clip = audio.AddClip(std::string(sound.name), engine::SynthesizeClip(sound.recipe, seed++));
        context.CreateObject(std::string(sound.name), &parent.transform()).AddComponent<engine::AudioSource>(clip);
    }
}
