#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/sample_buffer.h"

namespace engine {

// One stretch of a synthesised sound: a sine tone gliding from `startHz` to `endHz`, mixed with white noise,
// shaped by a linear attack and an exponential decay.
struct ToneSegment {
    float seconds = 0.1f;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float noise = 0.0f;     // 0: pure tone, 1: pure noise
    float gain = 0.5f;      // peak level, 0..1
    float attack = 0.005f;  // seconds to reach the peak
    float decay = 0.1f;     // seconds for the level to fall to about a third after the peak
};

// Builds a clip in the mixer's format from segments played one after another (both channels alike).
// The noise comes from `seed`, so the same recipe always gives the same samples.
std::shared_ptr<const SampleBuffer> SynthesizeClip(std::span<const ToneSegment> segments, std::uint32_t seed = 1);

}  // namespace engine
