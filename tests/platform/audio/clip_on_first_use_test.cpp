#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include "clip_helpers.h"
#include "platform/audio/audio_source.h"
#include "support/env_var.h"
#include "support/test_world.h"

using engine::AudioSource;
using engine::AudioSystem;
using testing_support::TestWorld;

namespace {

// A clip of a tenth of a second of 0.25 made on first use, counting how often it is made.
struct CountedClip {
    int made = 0;
    std::size_t frames = engine::kMixRate / 10;
    std::size_t rendered = frames;  // what the render answers

    engine::Handle<engine::AudioClip> AddTo(AudioSystem& audio) {
        return audio.AddClip("counted", frames, [this] {
            ++made;
            return audio_test::Constant(rendered, 0.25f);
        });
    }
};

}  // namespace

// A run that hears the mix makes the clip when it is first played, once; its length is known before.
TEST(ClipOnFirstUse, IsMadeOnceWhenFirstPlayedAndHeard) {
    TestWorld world;
    auto& audio = world.context().Service<AudioSystem>();
    CountedClip counted;
    const auto clip = counted.AddTo(audio);
    AudioSource& source = world.Create("s").AddComponent<AudioSource>(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 0.1);
    world.Step(3);
    EXPECT_EQ(counted.made, 0) << "nothing is made before it is played";
    source.Play();
    world.Step(1);
    source.Play();
    world.Step(1);
    EXPECT_EQ(counted.made, 1);
    EXPECT_EQ(audio_test::MixLeft(audio.mixer(), 1).front(), 0.25f);
}

// Headless, or on a driver that plays nothing, the clips are never made, yet sources keep time as if heard.
TEST(ClipOnFirstUse, IsNeverMadeWhereNothingIsHeard) {
    for (const bool dummyDriver : {false, true}) {
        const testing_support::EnvVar driver("SDL_AUDIODRIVER", "dummy");
        TestWorld world;
        auto& audio = world.context().Service<AudioSystem>();
        if (dummyDriver)
            audio.OpenDevice();
        else
            audio.UseNoDevice("headless run");
        CountedClip counted;
        AudioSource& source = world.Create("s").AddComponent<AudioSource>(counted.AddTo(audio));
        source.Play();
        world.Step(3);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), 2.0 / 60.0, 1e-6);
        world.Step(10);
        EXPECT_FALSE(source.isPlaying()) << "it ended at its length";
        EXPECT_EQ(counted.made, 0) << (dummyDriver ? "dummy driver" : "no device");
    }
}

// A render of another length is fitted to the length told, so the sources' clock and the mix agree.
TEST(ClipOnFirstUse, ARenderOfAnotherLengthIsFittedToTheLengthTold) {
    for (const std::size_t rendered : {std::size_t{0}, std::size_t{100}, std::size_t{engine::kMixRate}}) {
        TestWorld world;
        auto& audio = world.context().Service<AudioSystem>();
        CountedClip counted;
        counted.rendered = rendered;
        const auto clip = counted.AddTo(audio);
        ASSERT_TRUE(clip->samples());
        EXPECT_EQ(clip->samples()->frames(), counted.frames) << rendered;
        EXPECT_EQ(clip->samples()->samples.back(), rendered >= counted.frames ? 0.25f : 0.0f) << rendered;
    }
}
