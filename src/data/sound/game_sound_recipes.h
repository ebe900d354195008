#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/clip_synth.h"

// How one of the game's sounds is synthesised: its segments, the seed of its noise, and the peak it is scaled to:
// soft sounds that come often (clicks, money, coins) sit lower; all sit well below full scale, so that the sounds
// of one moment together stay under it (a barrel's hit, break and blast peak near 0.9, three coins at once 0.9).
struct GameSoundRecipe {
    std::string_view name;
    std::span<const engine::ToneSegment> segments;
    float peak = 0.5f;
    std::uint32_t seed = 1;

    // The frames the sound lasts, known without making it.
    std::size_t Frames() const { return engine::SynthesizedFrames(segments); }
    // The samples, made now (deterministic: the same recipe gives the same samples).
    std::shared_ptr<const engine::SampleBuffer> Render() const;
};

// Every sound the game makes: the cues of GameSound and the seven older names of NameCode.
std::span<const GameSoundRecipe> GameSoundRecipes();
