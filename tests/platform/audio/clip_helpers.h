#pragma once

#include <cstddef>
#include <memory>

#include "platform/audio/sample_buffer.h"

namespace audio_test {

// The value of frame i of a Ramp: (i + 1) / 1024, exact in a float.
inline float RampValue(std::size_t i) { return static_cast<float>(i + 1) / 1024.0f; }

// A clip whose frame i holds RampValue(i) on both channels, so a sample tells where in the clip it came from.
inline std::shared_ptr<const engine::SampleBuffer> Ramp(std::size_t frames) {
    auto clip = std::make_shared<engine::SampleBuffer>();
    for (std::size_t i = 0; i < frames; ++i) {
        clip->samples.push_back(RampValue(i));
        clip->samples.push_back(RampValue(i));
    }
    return clip;
}

// A clip holding `value` throughout.
inline std::shared_ptr<const engine::SampleBuffer> Constant(std::size_t frames, float value) {
    auto clip = std::make_shared<engine::SampleBuffer>();
    clip->samples.assign(frames * engine::kMixChannels, value);
    return clip;
}

}  // namespace audio_test
