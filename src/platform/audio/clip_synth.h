#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/sample_buffer.h"

namespace engine {

// One stretch of a synthesised sound: a sine tone gliding from `startHz` to `endHz`, mixed with white noise,
// shaped by a linear attack and an exponential decay. The last 3 ms of a decaying segment fade to silence, so
// segments join and sounds end without a click; a segment without decay is a held tone, meant to loop.
struct ToneSegment {
    float seconds = 0.1f;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float noise = 0.0f;     // 0: pure tone, 1: pure noise
    float gain = 0.5f;      // peak level, 0..1
    float attack = 0.005f;  // seconds to reach the peak
    float decay = 0.1f;     // seconds for the level to fall to about a third after the peak
    // Level of the tone's second and third harmonics against its first (0: a pure sine). Harmonics let a small
    // speaker, which hardly plays low notes, carry a low note's pitch.
    float overtones = 0.0f;
    // When above 0, the noise goes through a low-pass at this frequency, which glides with the tone (at `endHz`
    // it is noiseLowPassHz x endHz / startHz): a thud, a rumble or a whoosh instead of a hiss.
    float noiseLowPassHz = 0.0f;
};

// The frames SynthesizeClip makes of these segments.
std::size_t SynthesizedFrames(std::span<const ToneSegment> segments);

// Builds a clip in the mixer's format from segments played one after another (both channels alike).
// The noise comes from `seed`, so the same recipe always gives the same samples.
std::shared_ptr<SampleBuffer> SynthesizeClip(std::span<const ToneSegment> segments, std::uint32_t seed = 1);

// Scales the clip so that its loudest sample is `peak` (0..1); a silent clip stays silent.
void NormalizePeak(SampleBuffer& clip, float peak);

}  // namespace engine
