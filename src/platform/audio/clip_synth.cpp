#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

std::shared_ptr<const SampleBuffer> SynthesizeClip(std::span<const ToneSegment> segments, std::uint32_t seed) {
    auto buffer = std::make_shared<SampleBuffer>();
    std::size_t total = 0;
    for (const ToneSegment& s : segments) total += static_cast<std::size_t>(std::max(0.0f, s.seconds) * kMixRate);
    buffer->samples.reserve(total * kMixChannels);
    std::uint32_t state = seed ? seed : 1;
    double phase = 0.0;
    for (const ToneSegment& s : segments) {
        const auto count = static_cast<std::size_t>(std::max(0.0f, s.seconds) * kMixRate);
        const float noise = std::clamp(s.noise, 0.0f, 1.0f);
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kMixRate;
            const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
            const double hz = s.startHz + (s.endHz - s.startHz) * along;
            phase += 2.0 * std::numbers::pi * hz / kMixRate;
            if (phase > 2.0 * std::numbers::pi) phase -= 2.0 * std::numbers::pi;
            state = state * 1664525u + 1013904223u;
            const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            double level = s.gain;
            if (t < s.attack) {
                level *= t / s.attack;
            } else if (s.decay > 0.0f) {
                level *= std::exp(-(t - s.attack) / s.decay);
            }
            const auto sample = static_cast<float>(level * ((1.0 - noise) * std::sin(phase) + noise * white));
            buffer->samples.push_back(sample);
            buffer->samples.push_back(sample);
        }
    }
    return buffer;
}

}  // namespace engine
