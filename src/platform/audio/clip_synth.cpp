#include "platform/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The fade at the end of every segment, in seconds.
constexpr double kRelease = 0.003;

std::size_t SegmentFrames(const ToneSegment& s) {
    return static_cast<std::size_t>(std::max(0.0f, s.seconds) * kMixRate);
}

}  // namespace

std::size_t SynthesizedFrames(std::span<const ToneSegment> segments) {
    std::size_t total = 0;
    for (const ToneSegment& s : segments) total += SegmentFrames(s);
    return total;
}

std::shared_ptr<SampleBuffer> SynthesizeClip(std::span<const ToneSegment> segments, std::uint32_t seed) {
    auto buffer = std::make_shared<SampleBuffer>();
    buffer->samples.reserve(SynthesizedFrames(segments) * kMixChannels);
    std::uint32_t state = seed ? seed : 1;
    double phase = 0.0;
    double filtered = 0.0;
    double noiseLevel = 1.0;
    for (const ToneSegment& s : segments) {
        const std::size_t count = SegmentFrames(s);
        const double noise = std::clamp(s.noise, 0.0f, 1.0f);
        const double overtones = std::max(0.0f, s.overtones);
        const bool lowPass = s.noiseLowPassHz > 0.0f && s.startHz > 0.0f;
        const double toneGain = 1.0 / (1.0 + 0.5 * overtones + 0.25 * overtones);
        // A held tone (no decay, meant to loop) keeps its level to the end, so its loop point does not dip.
        const double release = s.decay > 0.0f ? std::min(kRelease, static_cast<double>(count) / kMixRate) : 0.0;
        // The decay falls by one factor each sample; the low-pass's pole follows the glide every 16 samples.
        const double fall = s.decay > 0.0f ? std::exp(-1.0 / (static_cast<double>(s.decay) * kMixRate)) : 1.0;
        double envelope = 1.0;
        double pole = 1.0;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / kMixRate;
            const double along = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
            const double hz = s.startHz + (s.endHz - s.startHz) * along;
            phase += kTwoPi * hz / kMixRate;
            if (phase > kTwoPi) phase -= kTwoPi;
            state = state * 1664525u + 1013904223u;
            const double white = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            if (lowPass) {
                // A one-pole low-pass: each sample moves the noise this fraction of the way to the new white value;
                // the gain sets the filtered noise's RMS level to about 0.3, whatever the cutoff, so that its
                // peaks stay near the segment's gain.
                if (i % 16 == 0) {
                    const double cutoff = std::min(0.45 * kMixRate, s.noiseLowPassHz * hz / s.startHz);
                    pole = 1.0 - std::exp(-kTwoPi * std::max(1.0, cutoff) / kMixRate);
                    noiseLevel = 0.3 * std::sqrt((2.0 - pole) / pole);
                }
                filtered += (white - filtered) * pole;
            } else {
                filtered = white;
                noiseLevel = 1.0;
            }
            double level = s.gain;
            if (t < s.attack) {
                level *= t / s.attack;
            } else {
                level *= envelope;
                envelope *= fall;
            }
            const double left = static_cast<double>(count - i) / kMixRate;
            if (left < release) level *= left / release;
            const double first = std::sin(phase);
            double tone = first;
            if (overtones > 0.0) {
                // The second and third harmonics from the first: sin 2x = 2 sin x cos x, sin 3x = 3 sin x - 4 sin^3 x.
                const double second = 2.0 * first * std::cos(phase);
                const double third = first * (3.0 - 4.0 * first * first);
                tone = toneGain * (first + 0.5 * overtones * second + 0.25 * overtones * third);
            }
            const auto sample = static_cast<float>(level * ((1.0 - noise) * tone + noise * noiseLevel * filtered));
            buffer->samples.push_back(sample);
            buffer->samples.push_back(sample);
        }
    }
    return buffer;
}

void NormalizePeak(SampleBuffer& clip, float peak) {
    float loudest = 0.0f;
    for (float v : clip.samples) loudest = std::max(loudest, std::abs(v));
    if (loudest <= 0.0f) return;
    const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
    for (float& v : clip.samples) v *= scale;
}

}  // namespace engine
