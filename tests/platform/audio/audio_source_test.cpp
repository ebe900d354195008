/*
 * Checks how a source's state, clock and volume show in the mix with no device open. Changes are
 * made on the source, a world step carries them to the mixer, and MixLeft then pulls frames by
 * hand to hear the result. The clock follows the steps and not the frames pulled, so a test can
 * advance one without the other. Clips whose samples are compared hold values exact in a float,
 * which lets sums be tested for equality.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "clip_helpers.h"
#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "support/test_world.h"

using audio_test::RampValue;
using engine::AudioSource;
using engine::AudioSystem;
using testing_support::TestWorld;

namespace {

// A world with its audio system and no device: the mix is heard by calling Mix.
struct AudioWorld {
    TestWorld world;
    // Must stay below world: members are initialised in the order they are declared, and this one
    // is taken from world.
    AudioSystem& audio = world.context().Service<AudioSystem>();

    AudioSource& Source(const char* name, std::shared_ptr<const engine::SampleBuffer> samples) {
        auto clip = audio.AddClip(name, std::move(samples));
        return world.Create(name).AddComponent<AudioSource>(clip);
    }
    std::vector<float> MixLeft(std::size_t frames) { return audio_test::MixLeft(audio.mixer(), frames); }
};

constexpr std::size_t kHalfSecond = engine::kMixRate / 2;

}  // namespace

TEST(AudioSource, PlayingStateAndTimeFollowRealTimeWithoutADevice) {
    AudioWorld w;
    AudioSource& once = w.Source("once", audio_test::Constant(kHalfSecond, 0.1f));
    AudioSource& looped = w.Source("looped", audio_test::Constant(kHalfSecond, 0.1f));
    looped.SetLoop(true);
    w.world.context().time().SetTimeScale(0.25f);  // slow motion does not slow sound
    once.Play();
    looped.Play();
    w.world.Step(1);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_DOUBLE_EQ(once.time(), 0.0) << "heard from the end of the frame it was started in";
    w.world.Step(15);
    EXPECT_NEAR(once.time(), 0.25, 1e-6);
    // Steps 2 to 31 move the clock by 30 / 60 = 0.5 s, the whole clip: the plain source ends and
    // goes back to 0, while the looped one wraps round to 0 and plays on.
    w.world.Step(15);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_DOUBLE_EQ(once.time(), 0.0);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.0, 1e-6);
    // Six steps into the second round: 6 / 60 = 0.1 s.
    w.world.Step(6);
    EXPECT_NEAR(looped.time(), 0.1, 1e-6);
}

TEST(AudioSource, PlayingAgainRestartsFromTheBeginning) {
    AudioWorld w;
    AudioSource& source = w.Source("ramp", audio_test::Ramp(engine::kMixRate));
    source.Play();
    w.world.Step(1);
    EXPECT_EQ(w.MixLeft(3), (std::vector<float>{RampValue(0), RampValue(1), RampValue(2)}));
    w.MixLeft(500);
    w.world.Step(10);
    // Ten steps are about 0.17 s, while the 503 frames mixed so far are only about 0.01 s at 48
    // kHz, so the time must come from the steps.
    EXPECT_GT(source.time(), 0.1);

    source.Play();
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
    w.world.Step(1);
    // Hearing the ramp's first values again shows that the voice was rewound, not just the clock.
    EXPECT_EQ(w.MixLeft(2), (std::vector<float>{RampValue(0), RampValue(1)}));
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioSource, AMutedSourceAddsNothingToTheMix) {
    AudioWorld w;
    AudioSource& loud = w.Source("loud", audio_test::Constant(1000, 0.25f));
    AudioSource& muted = w.Source("muted", audio_test::Constant(1000, 0.5f));
    muted.SetVolume(0.0f);
    loud.Play();
    muted.Play();
    w.world.Step(1);
    EXPECT_EQ(w.MixLeft(3), (std::vector<float>(3, 0.25f)));
    EXPECT_TRUE(muted.isPlaying());

    muted.SetVolume(2.0f);
    EXPECT_EQ(muted.volume(), 1.0f) << "volumes are clamped to 0..1";
    // The new volume is heard after a step. The 1000-frame clips are still playing, as a step
    // covers 800 frames at 48 kHz.
    w.world.Step(1);
    // 0.25 from the loud source plus 0.5 from the other, now at full volume.
    EXPECT_EQ(w.MixLeft(1), (std::vector<float>{0.75f}));
}

TEST(AudioSource, PlaysOnAwakeAndStopsWithItsObject) {
    AudioWorld w;
    engine::LogCapture log;
    auto clip = w.audio.AddClip("hum", audio_test::Constant(kHalfSecond, 0.1f));
    engine::GameObject& object = w.world.Create("hum");
    object.SetActive(false);
    // The second argument asks for play on awake, which has to wait here because the object is
    // inactive.
    AudioSource& source = object.AddComponent<AudioSource>(clip, true);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.Contains("AudioSource on 'hum' cannot play"));

    object.SetActive(true);
    EXPECT_TRUE(source.isPlaying()) << "plays when its object becomes active";
    w.world.Step(1);
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    w.world.Step(1);
    EXPECT_EQ(w.MixLeft(1), (std::vector<float>{0.0f})) << "the voice stopped too";

    // A source may be made without a clip; Play then logs a line and leaves it stopped.
    AudioSource& empty = w.world.Create("empty").AddComponent<AudioSource>();
    empty.Play();
    EXPECT_FALSE(empty.isPlaying());
    EXPECT_TRUE(log.Contains("AudioSource on 'empty' has no clip to play"));
}

TEST(AudioSource, RemovedClipsAndDestroyedSourcesLetTheirVoicesGo) {
    AudioWorld w;
    AudioSource& first = w.Source("first", audio_test::Constant(kHalfSecond, 0.25f));
    first.Play();
    w.world.Step(1);
    w.audio.RemoveClip("first");
    // The removal is checked after a step, by which time the source has dropped its voice.
    w.world.Step(1);
    EXPECT_FALSE(first.isPlaying());

    AudioSource& second = w.Source("second", audio_test::Constant(kHalfSecond, 0.5f));
    second.Play();
    w.world.Step(1);
    // The first source still counts: it lost its clip, not its object.
    EXPECT_EQ(w.audio.sourceCount(), 2u);
    w.world.context().Destroy(second.gameObject());
    w.world.Step(1);
    EXPECT_EQ(w.audio.sourceCount(), 1u);
    EXPECT_EQ(w.MixLeft(1), (std::vector<float>{0.0f}));

    // A level different from 0.25 and 0.5, so an exact 0.125 in the mix rules out a leftover of
    // the earlier voices.
    AudioSource& third = w.Source("third", audio_test::Constant(kHalfSecond, 0.125f));
    third.Play();
    w.world.Step(1);
    EXPECT_EQ(w.MixLeft(1), (std::vector<float>{0.125f})) << "a new source takes the freed voice";
}
