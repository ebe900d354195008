/*
 * Measures a clip in one pass over its left channel, gathering peak, energy, band energy and sign
 * changes, and turns the sums into levels at the end.
 */
#include "platform/audio/clip_levels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ClipLevels ClipLevels::Of(const SampleBuffer& clip) {
    ClipLevels m;
    const std::size_t frames = clip.frames();
    if (frames == 0) return m;
    // Two one-pole low-passes; their difference is a band-pass from the lower corner to the upper one.
    const double lowPole = 1.0 - std::exp(-2.0 * std::numbers::pi * 300.0 / kMixRate);
    // Each pole is the part of the gap to the input closed per sample: about 0.0385 at 300 Hz and
    // 0.48 at 5000 Hz.
    const double highPole = 1.0 - std::exp(-2.0 * std::numbers::pi * 5000.0 / kMixRate);
    double energy = 0.0;
    double midEnergy = 0.0;
    double low = 0.0;
    double high = 0.0;
    std::size_t crossings = 0;
    double previous = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = clip.samples[i * kMixChannels];
        m.peak = std::max(m.peak, static_cast<float>(std::abs(v)));
        energy += v * v;
        low += (v - low) * lowPole;
        high += (v - high) * highPole;
        midEnergy += (high - low) * (high - low);
        // Zero counts as positive, and the first sample is skipped because it has no real
        // predecessor.
        if ((v < 0.0) != (previous < 0.0) && i > 0) ++crossings;
        previous = v;
    }
    m.rms = static_cast<float>(std::sqrt(energy / static_cast<double>(frames)));
    m.edge = static_cast<float>(
        std::max(std::abs(clip.samples.front()), std::abs(clip.samples[(frames - 1) * kMixChannels])));
    m.midShare = energy > 0.0 ? static_cast<float>(midEnergy / energy) : 0.0f;
    // A wave crosses zero twice per cycle: 880 crossings in 48000 frames (one second) give 440 Hz.
    m.crossingHz = static_cast<float>(static_cast<double>(crossings) / 2.0 / (static_cast<double>(frames) / kMixRate));
    return m;
}

}  // namespace engine
