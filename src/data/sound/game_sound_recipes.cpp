#include "data/sound/game_sound_recipes.h"

#include <array>

#include "data/sound/game_sound.h"
#include "framework/name_code.h"

namespace {

using engine::ToneSegment;

// seconds, start Hz, end Hz, noise, gain, attack, decay, overtones, noise low-pass Hz.
// Most of the sound sits between 500 Hz and 4 kHz, where a phone's speaker plays best; low notes carry overtones.

// A rising swish of air.
constexpr std::array kThrow{ToneSegment{0.2f, 500.0f, 1400.0f, 0.8f, 0.6f, 0.05f, 0.06f, 0.0f, 1500.0f}};
// A bright zip up and a sparkle.
constexpr std::array kTeleport{ToneSegment{0.16f, 600.0f, 2200.0f, 0.1f, 0.5f, 0.015f, 0.1f, 0.4f, 4000.0f},
                               ToneSegment{0.14f, 2600.0f, 3000.0f, 0.05f, 0.3f, 0.003f, 0.05f, 0.2f, 0.0f}};
// A short, punchy thwack.
constexpr std::array kHitEnemy{ToneSegment{0.13f, 480.0f, 220.0f, 0.45f, 0.7f, 0.001f, 0.04f, 1.0f, 3500.0f}};
// A dry wooden knock.
constexpr std::array kHitProp{ToneSegment{0.1f, 760.0f, 640.0f, 0.25f, 0.6f, 0.001f, 0.025f, 0.6f, 2500.0f}};
// A crack, then a crumble of pieces.
constexpr std::array kBreak{ToneSegment{0.04f, 2000.0f, 1600.0f, 0.9f, 0.5f, 0.001f, 0.02f, 0.0f, 5000.0f},
                            ToneSegment{0.3f, 520.0f, 300.0f, 0.8f, 0.45f, 0.002f, 0.09f, 0.6f, 2600.0f}};
// A crack and a deep boom that rolls away.
constexpr std::array kBlast{ToneSegment{0.03f, 1500.0f, 1000.0f, 1.0f, 0.6f, 0.001f, 0.015f, 0.0f, 3000.0f},
                            ToneSegment{0.6f, 300.0f, 120.0f, 0.6f, 0.6f, 0.004f, 0.17f, 2.0f, 1200.0f}};
// Two bright notes, as a coin has always sounded.
constexpr std::array kCoin{ToneSegment{0.07f, 988.0f, 988.0f, 0.0f, 0.35f, 0.002f, 0.05f},
                           ToneSegment{0.22f, 1319.0f, 1319.0f, 0.0f, 0.35f, 0.002f, 0.08f}};
// A soft tick and ding as money lands in the counter.
constexpr std::array kMoney{ToneSegment{0.14f, 2093.0f, 2093.0f, 0.04f, 0.4f, 0.001f, 0.04f, 0.15f, 0.0f}};
// A low "oof".
constexpr std::array kHurt{ToneSegment{0.22f, 440.0f, 220.0f, 0.2f, 0.6f, 0.005f, 0.08f, 0.9f, 1500.0f}};
// Three falling notes and a sinking last one.
constexpr std::array kDeath{ToneSegment{0.16f, 784.0f, 784.0f, 0.0f, 0.5f, 0.005f, 0.12f, 0.5f, 0.0f},
                            ToneSegment{0.16f, 659.0f, 659.0f, 0.0f, 0.5f, 0.005f, 0.12f, 0.5f, 0.0f},
                            ToneSegment{0.5f, 523.0f, 440.0f, 0.0f, 0.5f, 0.005f, 0.25f, 0.5f, 0.0f}};
// A rising fanfare that rings out.
constexpr std::array kWin{ToneSegment{0.1f, 784.0f, 784.0f, 0.0f, 0.45f, 0.004f, 0.1f, 0.4f, 0.0f},
                          ToneSegment{0.1f, 1047.0f, 1047.0f, 0.0f, 0.45f, 0.004f, 0.1f, 0.4f, 0.0f},
                          ToneSegment{0.1f, 1319.0f, 1319.0f, 0.0f, 0.45f, 0.004f, 0.1f, 0.4f, 0.0f},
                          ToneSegment{0.5f, 1568.0f, 1568.0f, 0.0f, 0.5f, 0.004f, 0.25f, 0.4f, 0.0f}};
// A crisp, quiet tick.
constexpr std::array kClick{ToneSegment{0.035f, 1800.0f, 1500.0f, 0.15f, 0.5f, 0.001f, 0.012f, 0.2f, 6000.0f}};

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

const std::array kRecipes{
    GameSoundRecipe{CueOf(GameSound::Throw).name, kThrow, 0.5f, 11},
    GameSoundRecipe{CueOf(GameSound::Teleport).name, kTeleport, 0.45f, 12},
    GameSoundRecipe{CueOf(GameSound::HitEnemy).name, kHitEnemy, 0.55f, 13},
    GameSoundRecipe{CueOf(GameSound::HitProp).name, kHitProp, 0.5f, 14},
    GameSoundRecipe{CueOf(GameSound::Break).name, kBreak, 0.55f, 15},
    GameSoundRecipe{CueOf(GameSound::Blast).name, kBlast, 0.5f, 16},
    GameSoundRecipe{CueOf(GameSound::Coin).name, kCoin, 0.3f, 1},
    GameSoundRecipe{CueOf(GameSound::MoneyArrive).name, kMoney, 0.3f, 17},
    GameSoundRecipe{CueOf(GameSound::Hurt).name, kHurt, 0.55f, 18},
    GameSoundRecipe{CueOf(GameSound::Death).name, kDeath, 0.5f, 19},
    GameSoundRecipe{CueOf(GameSound::Win).name, kWin, 0.5f, 20},
    GameSoundRecipe{CueOf(GameSound::Click).name, kClick, 0.3f, 21},
    GameSoundRecipe{NameCode::SoundEngine, kEngine, 0.3f, 2},
    GameSoundRecipe{NameCode::SoundPickup, kPickup, 0.4f, 3},
    GameSoundRecipe{NameCode::SoundRecycle, kRecycle, 0.4f, 4},
    GameSoundRecipe{NameCode::SoundSmash, kSmash, 0.5f, 5},
    GameSoundRecipe{NameCode::SoundUpgrade, kUpgrade, 0.4f, 6},
    GameSoundRecipe{NameCode::SoundGlassbreak, kGlassbreak, 0.4f, 7},
};

}  // namespace

std::shared_ptr<const engine::SampleBuffer> GameSoundRecipe::Render() const {
    auto samples = engine::SynthesizeClip(segments, seed);
    engine::NormalizePeak(*samples, peak);
    return samples;
}

std::span<const GameSoundRecipe> GameSoundRecipes() { return kRecipes; }
