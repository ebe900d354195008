/*
 * Checks that tone recipes render to stereo clips of a predictable length, with repeatable noise
 * and a bounded level, and that a finished clip can be scaled to a chosen peak. The segments of a
 * recipe follow one another in the clip.
 */
#include "platform/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

using engine::ToneSegment;

namespace {

// Looks at both channels and gives 0 for an empty clip.
float Peak(const engine::SampleBuffer& clip) {
    float peak = 0.0f;
    for (float v : clip.samples) peak = std::max(peak, std::abs(v));
    return peak;
}

}  // namespace

TEST(ClipSynth, TheSameRecipeAndSeedGiveTheSameSamplesOfTheToldLength) {
    const std::array recipe{ToneSegment{0.1f, 300.0f, 900.0f, 0.5f, 0.5f, 0.01f, 0.05f, 0.8f, 2000.0f},
                            ToneSegment{0.05f, 1200.0f, 1200.0f, 0.2f, 0.4f, 0.001f, 0.02f}};
    const auto a = engine::SynthesizeClip(recipe, 7);
    const auto b = engine::SynthesizeClip(recipe, 7);
    const auto other = engine::SynthesizeClip(recipe, 8);
    EXPECT_EQ(a->frames(), engine::SynthesizedFrames(recipe));
    // 0.1 s and 0.05 s together are 0.15 s, which at 48 kHz is 7200 frames.
    EXPECT_EQ(a->frames(), std::size_t{7200});
    EXPECT_EQ(a->samples, b->samples);
    EXPECT_NE(a->samples, other->samples) << "the seed picks the noise";
    // Left and right must match; ASSERT stops at the first frame that differs instead of reporting
    // thousands.
    for (std::size_t i = 0; i < a->frames(); ++i) ASSERT_EQ(a->samples[2 * i], a->samples[2 * i + 1]) << i;
}

// Every decaying segment fades out over its last few milliseconds, so a sound ends, and two segments meet,
// without a click; the overtones and the low-passed noise stay near the segment's gain; a held tone does not
// fade, so that it loops smoothly.
TEST(ClipSynth, SegmentsEndInSilenceAndStayWithinTheirGain) {
    const std::array recipe{ToneSegment{0.08f, 200.0f, 200.0f, 0.0f, 0.6f, 0.0f, 1.0f, 1.0f, 0.0f},
                            ToneSegment{0.08f, 90.0f, 60.0f, 0.9f, 0.6f, 0.0f, 1.0f, 0.0f, 800.0f}};
    const auto clip = engine::SynthesizeClip(recipe);
    // Both segments last 0.08 s, so the first one ends at half the clip.
    const std::size_t segment = clip->frames() / 2;
    for (const std::size_t end : {segment, clip->frames()}) {
        EXPECT_LT(std::abs(clip->samples[2 * (end - 1)]), 0.01f) << "the frame before " << end;
        EXPECT_LT(std::abs(clip->samples[2 * (end - 20)]), 0.1f) << "20 frames before " << end;
    }
    // The bound leaves a quarter above the gain for overtones and noise: 0.6 * 1.25 = 0.75.
    EXPECT_LE(Peak(*clip), 0.6f * 1.25f);
    EXPECT_GT(Peak(*clip), 0.3f);

    const std::array held{ToneSegment{0.05f, 100.0f, 100.0f, 0.0f, 0.5f, 0.0f, 0.0f}};
    const auto hum = engine::SynthesizeClip(held);
    EXPECT_GT(Peak(*hum), 0.49f);
    float tail = 0.0f;
    // The last 144 frames are 3 ms, over a quarter of a 100 Hz cycle of 480 frames, so one zero
    // crossing cannot pass for a fade.
    for (std::size_t i = hum->frames() - 144; i < hum->frames(); ++i)
        tail = std::max(tail, std::abs(hum->samples[2 * i]));
    EXPECT_GT(tail, 0.25f) << "a held tone keeps its level to the end";
}

TEST(ClipSynth, NormalizeScalesTheLoudestSampleToThePeak) {
    const std::array recipe{ToneSegment{0.05f, 440.0f, 440.0f, 0.3f, 0.2f, 0.001f, 0.02f}};
    const auto clip = engine::SynthesizeClip(recipe);
    // Both values are taken before the call, which changes the clip in place.
    const float before = clip->samples[500];
    const float peak = Peak(*clip);
    engine::NormalizePeak(*clip, 0.5f);
    EXPECT_NEAR(Peak(*clip), 0.5f, 1e-6f);
    EXPECT_NEAR(clip->samples[500], before * 0.5f / peak, 1e-6f) << "one scale for the whole clip";

    // No scale can lift an all-zero clip to 0.5, so its peak is expected to stay 0.
    engine::SampleBuffer silence;
    silence.samples.assign(100, 0.0f);
    engine::NormalizePeak(silence, 0.5f);
    EXPECT_EQ(Peak(silence), 0.0f);
}
