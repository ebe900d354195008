/*
 * Drives the audio system against SDL's dummy driver, an unknown driver and no device at all, and
 * loads WAV and Ogg Vorbis files into clips. With the dummy or the failed device a source must
 * still keep time from the world's steps, which PlaysOnAsIfHeard checks. The driver is chosen
 * through SDL_AUDIODRIVER before anything is opened, since SDL reads it when its audio starts. The
 * sound files are written by the tests themselves, and load failures are read back from the
 * captured log.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "clip_helpers.h"
#include "ogg_writer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/wav_loader.h"
#include "platform/core/debug.h"
#include "support/env_var.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using engine::AudioSource;
using engine::AudioSystem;
using testing_support::EnvVar;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// Low byte first, as RIFF files need, whatever the byte order of the machine: 0x1234 is written as
// 34 12.
void Put16(std::ofstream& out, std::uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV file of `frames` samples of `value` at `rate`.
void WriteWav(const std::filesystem::path& path, int rate, std::uint32_t frames, std::int16_t value) {
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the fmt chunk and
    // 8 for the data header make 36, plus 2 bytes a sample.
    Put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: one channel of 16 bits is 2 bytes.
    Put32(out, static_cast<std::uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) Put16(out, static_cast<std::uint16_t>(value));
}

// Runs a source through a second and a half of frames and checks it kept time as if heard.
void PlaysOnAsIfHeard(TestWorld& world, AudioSystem& audio) {
    auto clip = audio.AddClip("tone", audio_test::Constant(engine::kMixRate, 0.1f));
    AudioSource& source = world.Create("tone").AddComponent<AudioSource>(clip);
    source.Play();
    // The clock starts at the end of the frame that began the sound, so 31 steps of 1/60 s move it
    // by 30 / 60 = 0.5 s.
    world.Step(31);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5, 1e-6);
    // Sixty more steps would bring the clock to 1.5 s, past the end of this one-second clip, so
    // the source has stopped by itself.
    world.Step(60);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace

TEST(AudioDevice, TheDummyDriverPlaysAlongAndSaysSoundIsOff) {
    const EnvVar driver("SDL_AUDIODRIVER", "dummy");
    engine::LogCapture log;
    TestWorld world;
    auto& audio = world.context().Service<AudioSystem>();
    // False here means that nothing will be heard, not that no device was opened; the next line
    // finds the device open.
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_TRUE(audio.deviceOpen()) << "the dummy device pulls the mix like a real one";
    EXPECT_FALSE(audio.soundOn());
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"audio: the 'dummy' driver plays nothing; sound is off"}));
    PlaysOnAsIfHeard(world, audio);
}

// The window's run asks for the device before its first frame and gets it once that frame is on screen; until
// then nothing is opened and no clip is made, and an explicit choice made meanwhile wins.
TEST(AudioDevice, ADeferredOpeningWaitsForTheEndOfTheSecondFrame) {
    const EnvVar driver("SDL_AUDIODRIVER", "dummy");
    {
        TestWorld world;
        auto& audio = world.context().Service<AudioSystem>();
        bool made = false;
        // The length of 480 frames is given up front, so the render can wait; the flag tells
        // whether it ever ran.
        audio.AddClip("Late", 480, [&made] {
            made = true;
            auto buffer = std::make_shared<engine::SampleBuffer>();
            buffer->samples.assign(480 * engine::kMixChannels, 0.0f);
            return std::shared_ptr<const engine::SampleBuffer>(buffer);
        });
        audio.OpenDeviceAfterFirstFrame();
        // While the opening is pending the system must not count as rendering sound.
        EXPECT_FALSE(audio.rendersSound());
        world.Step(1);
        EXPECT_FALSE(audio.deviceOpen());
        world.Step(1);
        EXPECT_TRUE(audio.deviceOpen());
        world.Step(3);
        EXPECT_FALSE(made) << "a driver that plays nothing makes no clip";
    }
    {
        TestWorld world;
        auto& audio = world.context().Service<AudioSystem>();
        audio.OpenDeviceAfterFirstFrame();
        // Replaces the pending request: three steps, one more than the opening took above, still
        // leave no device open.
        audio.UseNoDevice("test");
        world.Step(3);
        EXPECT_FALSE(audio.deviceOpen());
    }
}

TEST(AudioDevice, NoDeviceIsOneLineAndTheGamePlaysOn) {
    const EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    TestWorld world;
    auto& audio = world.context().Service<AudioSystem>();
    EXPECT_FALSE(audio.OpenDevice());
    // The second attempt fails as well but must not repeat the message, so the log below still
    // holds a single line.
    EXPECT_FALSE(audio.OpenDevice());
    EXPECT_FALSE(audio.deviceOpen());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("audio: no sound device ("));
    EXPECT_TRUE(log.Contains("sound is off, the game plays on"));
    PlaysOnAsIfHeard(world, audio);

    // A fresh capture, so that the headless world's line is compared without those logged above.
    engine::LogCapture headlessLog;
    TestWorld headless;
    headless.context().Service<AudioSystem>().UseNoDevice("headless run");
    EXPECT_EQ(headlessLog.Lines(), (std::vector<std::string>{"audio: headless run; sound is off"}));
}

TEST(AudioDevice, WavFilesAreConvertedToTheMixFormat) {
    const TempFolder folder;
    const auto path = folder.path() / "tone.wav";
    // 2400 frames at 24000 Hz last 0.1 s, and 16384 / 32768 is the 0.5 expected after conversion
    // to float.
    WriteWav(path, 24000, 2400, 16384);
    std::string why;
    const auto samples = engine::LoadWav(path, why);
    ASSERT_TRUE(samples) << why;
    // Eight frames of slack, as resampling need not give exactly twice the frames.
    EXPECT_NEAR(static_cast<double>(samples->frames()), 4800.0, 8.0) << "0.1 s at 48 kHz";
    // Measured in the middle, away from the ends, where a resampling filter can bend a constant
    // signal. Samples are interleaved, so frame n has its left value at 2n and its right one at 2n
    // + 1.
    const std::size_t middle = samples->frames() / 2;
    EXPECT_NEAR(samples->samples[middle * 2], 0.5f, 0.01f);
    EXPECT_NEAR(samples->samples[middle * 2 + 1], 0.5f, 0.01f) << "mono goes to both channels";
}

TEST(AudioDevice, OggVorbisFilesLoadAsClipsInTheMixFormat) {
    const TempFolder folder;
    const auto path = folder.path() / "tone.ogg";
    audio_test::WriteOggTone(path, 24000, 0.25, 440.0, 0.5f);
    TestWorld world;
    auto& audio = world.context().Service<AudioSystem>();
    const auto clip = audio.LoadClip("tone", path);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.25, 0.01);
    const auto& samples = clip->samples()->samples;
    float peak = 0.0f;
    bool channelsAlike = true;
    // Walks whole left and right pairs; the bound i + 1 < size also keeps an empty buffer from
    // being read.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        peak = std::max(peak, std::abs(samples[i]));
        channelsAlike = channelsAlike && samples[i] == samples[i + 1];
    }
    // Vorbis is lossy, so the peak only comes near the 0.5 that was written.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_TRUE(channelsAlike) << "mono goes to both channels";

    AudioSource& source = world.Create("tone").AddComponent<AudioSource>(clip);
    source.Play();
    world.Step(1);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioDevice, ABrokenOrMissingSoundFileIsALogLineAndNoClip) {
    const TempFolder folder;
    const auto wav = folder.path() / "broken.wav";
    const auto ogg = folder.path() / "broken.ogg";
    const auto empty = folder.path() / "empty.wav";
    // Both broken files begin with the right four-letter signature, so looking at that alone is
    // not enough to refuse them.
    std::ofstream(wav, std::ios::binary) << "RIFF this is not a wave file at all";
    std::ofstream(ogg, std::ios::binary) << "OggS but no Vorbis stream follows";
    WriteWav(empty, 22050, 0, 0);  // well formed, but not one sample
    engine::LogCapture log;
    TestWorld world;
    auto& audio = world.context().Service<AudioSystem>();
    EXPECT_FALSE(audio.LoadClip("broken", wav));
    EXPECT_FALSE(audio.LoadClip("brokenOgg", ogg));
    EXPECT_FALSE(audio.LoadClip("empty", empty));
    EXPECT_FALSE(audio.LoadClip("missing", folder.path() / "missing.wav"));
    // A failed load must not leave a clip registered under its name.
    EXPECT_FALSE(audio.FindClip("broken"));
    EXPECT_FALSE(audio.FindClip("brokenOgg"));
    // One line for each of the four failed loads, and none from the two lookups.
    ASSERT_EQ(log.Lines().size(), 4u);
    for (const char* name : {"broken", "brokenOgg", "empty", "missing"})
        EXPECT_TRUE(log.Contains("audio: cannot load the clip '" + std::string(name) + "' from '")) << name;
    EXPECT_TRUE(log.Contains("holds no sound"));
}
