#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The one format the mixer works in: 32-bit float, stereo, 48 kHz.
inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;

// The samples of one clip in the mixer's format, interleaved left/right. Shared by the clip asset and the voices
// that play it, so a clip removed while it plays stays intact until the voice lets go.
struct SampleBuffer {
    std::vector<float> samples;

    std::size_t frames() const { return samples.size() / kMixChannels; }
    double seconds() const { return static_cast<double>(frames()) / kMixRate; }
};

}  // namespace engine
