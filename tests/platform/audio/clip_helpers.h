#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/audio/mixer.h"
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

// The left channel of the next `frames` frames of the mix. The buffer starts full of 99s, so a frame the mix left
// unwritten shows.
inline std::vector<float> MixLeft(engine::Mixer& mixer, std::size_t frames) {
    std::vector<float> out(frames * engine::kMixChannels, 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (std::size_t i = 0; i < frames; ++i) left.push_back(out[i * engine::kMixChannels]);
    return left;
}

}  // namespace audio_test
