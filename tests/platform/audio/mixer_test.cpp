/*
 * Checks how a mixer sums its voices by volume, what it does at the end of a clip and how it
 * limits loud output. Each test sizes the voice table with Resize before it fills a slot, then
 * mixes a few frames and compares them with exact sums. A voice keeps its position between mixes,
 * so a later mix in a test goes on where the earlier one stopped.
 */
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "clip_helpers.h"

using audio_test::MixLeft;
using audio_test::RampValue;
using engine::Mixer;

namespace {

Mixer::Voice Playing(std::shared_ptr<const engine::SampleBuffer> clip, float volume, bool loop = false) {
    Mixer::Voice v;
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    v.playing = true;
    return v;
}

}  // namespace

TEST(Mixer, AMutedVoiceAddsNothingButMovesOn) {
    Mixer mixer;
    mixer.Resize(2);
    mixer.voice(0) = Playing(audio_test::Ramp(8), 1.0f);
    mixer.voice(1) = Playing(audio_test::Constant(8, 0.25f), 0.0f);
    EXPECT_EQ(MixLeft(mixer, 4), (std::vector<float>{RampValue(0), RampValue(1), RampValue(2), RampValue(3)}));
    EXPECT_EQ(mixer.voice(1).position, 4u) << "the muted voice keeps its place as if heard";

    mixer.voice(1).volume = 0.5f;
    const auto both = MixLeft(mixer, 2);
    // Four frames are already mixed, so the ramp goes on at index 4, and the second voice now adds
    // 0.25 * 0.5 = 0.125.
    EXPECT_EQ(both[0], RampValue(4) + 0.125f);
    EXPECT_EQ(both[1], RampValue(5) + 0.125f);
}

TEST(Mixer, OneShotStopsAtTheEndAndLoopStartsOver) {
    Mixer mixer;
    mixer.Resize(2);
    mixer.voice(0) = Playing(audio_test::Ramp(3), 1.0f);
    // Five frames from a three-frame clip leave two frames of silence.
    EXPECT_EQ(MixLeft(mixer, 5), (std::vector<float>{RampValue(0), RampValue(1), RampValue(2), 0.0f, 0.0f}));
    EXPECT_FALSE(mixer.voice(0).playing);

    mixer.voice(1) = Playing(audio_test::Ramp(3), 1.0f, true);
    const float r0 = RampValue(0), r1 = RampValue(1), r2 = RampValue(2);
    EXPECT_EQ(MixLeft(mixer, 7), (std::vector<float>{r0, r1, r2, r0, r1, r2, r0}));
    EXPECT_TRUE(mixer.voice(1).playing);
    // Seven frames are two full passes of three plus one frame, which leaves the position at 1.
    EXPECT_EQ(mixer.voice(1).position, 1u);
}

TEST(Mixer, LoudSumsAreClampedAndStereoStaysApart) {
    Mixer mixer;
    mixer.Resize(2);
    mixer.voice(0) = Playing(audio_test::Constant(4, 0.8f), 1.0f);
    mixer.voice(1) = Playing(audio_test::Constant(4, 0.8f), 1.0f);
    // The sum is 0.8 + 0.8 = 1.6, which must be held at 1.0.
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{1.0f, 1.0f}));

    auto stereo = std::make_shared<engine::SampleBuffer>();
    stereo->samples = {0.1f, -0.2f, 0.3f, -0.4f};
    Mixer other;
    other.Resize(1);
    other.voice(0) = Playing(stereo, 1.0f);
    // Two stereo frames take four floats, left and right in turn.
    std::vector<float> out(4);
    other.Mix(out.data(), 2);
    EXPECT_EQ(out, (std::vector<float>{0.1f, -0.2f, 0.3f, -0.4f}));
}
