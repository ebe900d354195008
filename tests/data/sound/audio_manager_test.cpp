/*
 * Checks AudioManager in a TestWorld with that world's own AudioSystem and settings store: which
 * sources it gathers, how it reads, keeps and stores its two switches, and which source PlaySound
 * starts. A test seeds the settings first, then calls Build, then acts on the manager, because the
 * switches are cached once read. Results are read back from source state, store keys, log lines
 * and the mixer, whose output level tells how many of the constant clips are sounding.
 */
#include "data/sound/audio_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/sound/sound_manager_extensions.h"
#include "platform/store/settings_service.h"
#include "data/sound/vibrator_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/debug.h"
#include "platform/device/device_bridge.h"
#include "platform/device/recording_bridge.h"
#include "support/test_world.h"

using engine::AudioSource;
using engine::GameObject;
using testing_support::TestWorld;

namespace {

// The manager object with an AudioManager and one source per name below it, each playing a second of a
// constant 0.25.
class AudioManagerTest : public ::testing::Test {
protected:
    // Children and components are added while the root is inactive and the root is activated last,
    // so the manager comes to life with its sources in place. extra runs before the manager is
    // added and can put more children or components on the root.
    AudioManager& Build(std::vector<std::string> names, const std::function<void(GameObject&)>& extra = {}) {
        GameObject& root = world.Create("AudioManager");
        root.SetActive(false);
        auto& audio = world.context().Service<engine::AudioSystem>();
        auto clip = audio.AddClip("level", Constant());
        // Tests count on the gathered list keeping this order: {"coin", "smash"} puts coin at
        // index 0 and smash at 1.
        for (const std::string& name : names) world.Create(name, root).AddComponent<AudioSource>(clip);
        if (extra) extra(root);
        AudioManager& manager = root.AddComponent<AudioManager>();
        root.SetActive(true);
        return manager;
    }
    static std::shared_ptr<const engine::SampleBuffer> Constant() {
        auto samples = std::make_shared<engine::SampleBuffer>();
        // One second is kMixRate frames of kMixChannels samples. At a constant level, voices add
        // up to the same sum wherever in the clip they are.
        samples->samples.assign(engine::kMixRate * engine::kMixChannels, 0.25f);
        return samples;
    }
    // at() throws past the end of the list, but the handle is dereferenced unchecked, so the
    // source must still be alive.
    AudioSource& Source(AudioManager& manager, std::size_t i) { return *manager.AudioSources().at(i).Get(); }
    float MixOne() {
        float out[2];
        world.context().Service<engine::AudioSystem>().mixer().Mix(out, 1);
        return out[0];
    }
    engine::SettingsStore& settings() { return world.context().Service<engine::SettingsService>().store(); }

    TestWorld world;
};

}  // namespace

TEST_F(AudioManagerTest, AFreshInstallHasSoundOnAndEverySourceAtFullVolume) {
    AudioManager& manager = Build({"coin", "smash"}, [&](GameObject& root) {
        // The object is switched off before its source is added, so the source is never on an
        // active object.
        GameObject& off = world.Create("hidden", root);
        off.SetActive(false);
        off.AddComponent<AudioSource>();
    });
    ASSERT_EQ(manager.AudioSources().size(), 2u) << "sources on inactive objects are left out";
    EXPECT_EQ(manager.soundSwitch(), 1);
    EXPECT_EQ(manager.vibratorSwitch(), 1);
    for (const auto& source : manager.AudioSources()) EXPECT_EQ(source->volume(), 1.0f);
    EXPECT_FALSE(settings().HasKey("sound")) << "reading a switch writes nothing";
}

TEST_F(AudioManagerTest, StoredSwitchesAreReadOnceAndMuteOnCreation) {
    settings().SetInt("sound", 0);
    settings().SetInt("vibrator", 0);
    AudioManager& manager = Build({"coin"});
    EXPECT_EQ(Source(manager, 0).volume(), 0.0f);
    EXPECT_EQ(manager.vibratorSwitch(), 0);
    settings().SetInt("sound", 1);
    settings().SetInt("vibrator", 1);
    EXPECT_EQ(manager.soundSwitch(), 0) << "the switches are cached after the first read";
    EXPECT_EQ(manager.vibratorSwitch(), 0);
}

TEST_F(AudioManagerTest, AStoredSwitchOtherThanZeroOrOneReadsAsOn) {
    // stored is the raw number in the settings, reads what both getters must return for it.
    struct Case {
        int stored;
        int reads;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{-1, 1}, Case{-6, 1}, Case{255, 1}}) {
        TestWorld other;
        auto& store = other.context().Service<engine::SettingsService>().store();
        store.SetInt("sound", c.stored);
        store.SetInt("vibrator", c.stored);
        // Capturing begins before the manager exists, so lines logged at its first read of the
        // switches are counted too.
        engine::LogCapture log;
        GameObject& root = other.Create("AudioManager");
        AudioManager& manager = root.AddComponent<AudioManager>();
        EXPECT_EQ(manager.soundSwitch(), c.reads) << c.stored;
        EXPECT_EQ(manager.vibratorSwitch(), c.reads) << c.stored;
        // A stored 2 reads as 1, so the sound and the vibration switch each log a line, two in
        // all; 0 and 1 read as themselves and log nothing.
        EXPECT_EQ(log.Lines().size(), c.stored == c.reads ? 0u : 2u) << "one line per damaged switch: " << c.stored;
        // The flip starts from the value read, not the one stored: -6 reads as 1, so 0 is written.
        // Flipping the raw number would give 7, which is on again.
        manager.soundSwitch(1 - manager.soundSwitch());
        EXPECT_EQ(store.GetInt("sound", -1), 1 - c.reads) << "flipping gives the other state: " << c.stored;
    }
    // The fixture's own world took no part in the cases above; here it is the setters that get
    // numbers other than 0 and 1.
    AudioManager& manager = Build({"coin"});
    manager.soundSwitch(5);
    manager.vibratorSwitch(-3);
    EXPECT_EQ(settings().GetInt("sound", -1), 1) << "any non-zero switch is stored as on";
    EXPECT_EQ(settings().GetInt("vibrator", -1), 1);
}

TEST_F(AudioManagerTest, SoundOffIsStoredMutesAtOnceAndLaterSoundsPlaySilently) {
    AudioManager& manager = Build({"coin", "smash"});
    manager.PlaySound("coin", false, false);
    world.Step(1);
    EXPECT_EQ(MixOne(), 0.25f);

    manager.soundSwitch(0);
    EXPECT_EQ(settings().GetInt("sound", -1), 0);
    EXPECT_EQ(Source(manager, 0).volume(), 0.0f);
    EXPECT_EQ(Source(manager, 1).volume(), 0.0f);
    manager.PlaySound("smash", false, false);
    world.Step(1);
    EXPECT_TRUE(Source(manager, 0).isPlaying()) << "nothing is stopped";
    EXPECT_TRUE(Source(manager, 1).isPlaying()) << "PlaySound still plays";
    EXPECT_EQ(MixOne(), 0.0f);

    manager.soundSwitch(1);
    world.Step(1);
    // Both voices ran on through the mute, so they add up to 0.25 + 0.25. Three frames are about
    // 0.05 s, far from the end of a one-second clip.
    EXPECT_EQ(MixOne(), 0.5f);
}

// Two flags are involved: the AudioManager's "vibrator" switch and VibratorManager's own. Turning
// the first off leaves the second on, so Trigger still reaches the device.
TEST_F(AudioManagerTest, TheVibrationSwitchIsOnlyStored) {
    auto& bridge = engine::DeviceBridge::Install(std::make_unique<engine::RecordingBridge>(26));
    AudioManager& manager = Build({"coin"}, [](GameObject& root) { root.AddComponent<VibratorManager>(); });
    manager.vibratorSwitch(0);
    EXPECT_EQ(settings().GetInt("vibrator", -1), 0);
    EXPECT_EQ(Source(manager, 0).volume(), 1.0f);
    EXPECT_TRUE(VibratorManager::VibratorEnable());
    VibratorManager::Trigger(1);
    EXPECT_EQ(bridge.CallTexts().back(), "vibrator.vibrate(VibrationEffect#1)") << "haptics still fire";
    // The bridge is installed through a static call, so it would otherwise stay in place for the
    // tests that follow.
    engine::DeviceBridge::Uninstall();
}

TEST_F(AudioManagerTest, PlaySoundInterruptsAPlayingSoundOnlyWhenAskedTo) {
    AudioManager& manager = Build({"coin"});
    AudioSource& coin = Source(manager, 0);
    // The flags after the name are overLap and loop: this starts a looping coin.
    manager.PlaySound("coin", false, true);
    EXPECT_TRUE(coin.loop());
    // Thirteen frames at 60 a second are about 0.22 s, well past the 0.1 asked for below.
    world.Step(13);
    const double playedFor = coin.time();
    ASSERT_GT(playedFor, 0.1);

    // No step runs from here to the end, so times compare exactly: an untouched source has not
    // moved and a restarted one stands at 0.
    manager.PlaySound("coin", false, false);
    EXPECT_EQ(coin.time(), playedFor) << "left playing, uninterrupted";
    EXPECT_TRUE(coin.loop()) << "and its loop flag untouched";
    manager.PlaySound("coin", true, false);
    EXPECT_EQ(coin.time(), 0.0) << "overLap restarts it";
    EXPECT_FALSE(coin.loop());

    // The loop flag was cleared by the play before, so finding it set shows that PlayBySwitch
    // applied its own argument.
    SoundManagerExtensions::PlayBySwitch(coin, true);
    EXPECT_TRUE(coin.loop());
    EXPECT_TRUE(coin.isPlaying());
}

TEST_F(AudioManagerTest, AMissingNameLogsAndOfSeveralTheFirstPlays) {
    AudioManager& manager = Build({"coin", "coin"});
    engine::LogCapture log;
    manager.PlaySound("coin", false, false);
    EXPECT_TRUE(Source(manager, 0).isPlaying());
    EXPECT_FALSE(Source(manager, 1).isPlaying());
    // Names match by exact case, so this finds neither of the two coins.
    manager.PlaySound("Coin", false, false);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"AudioManager: no audio source named 'Coin'"}));

    // The dead handle keeps its place at index 0, which is why the survivor is still found at 1.
    // That one was silent until now, so its playing shows the search went on past the first.
    world.context().Destroy(Source(manager, 0).gameObject());
    world.Step(1);
    manager.PlaySound("coin", false, false);
    EXPECT_TRUE(manager.AudioSources()[1]->isPlaying()) << "a destroyed source is passed over";
}

// Sources of one name are voices of one sound: plays close together sound over each other, and once all are
// sounding an overlapping play restarts the one furthest along, while a plain play leaves them be.
TEST_F(AudioManagerTest, SourcesOfOneNameSoundTogether) {
    AudioManager& manager = Build({"coin", "coin", "coin", "smash"});
    manager.PlaySound("coin", true, false);
    world.Step(2);
    manager.PlaySound("coin", true, false);
    world.Step(2);
    manager.PlaySound("coin", true, false);
    world.Step(2);
    EXPECT_TRUE(Source(manager, 0).isPlaying() && Source(manager, 1).isPlaying() && Source(manager, 2).isPlaying());
    EXPECT_FALSE(Source(manager, 3).isPlaying()) << "another name is untouched";
    EXPECT_EQ(MixOne(), 0.75f) << "three voices heard at once";

    // The plays were two frames apart, so the coins have run for 6, 4 and 2 frames and source 0
    // leads.
    const double furthest = Source(manager, 0).time();
    manager.PlaySound("coin", false, false);
    EXPECT_EQ(Source(manager, 0).time(), furthest) << "a plain play interrupts none";
    manager.PlaySound("coin", true, false);
    EXPECT_EQ(Source(manager, 0).time(), 0.0) << "the furthest along starts over";
    EXPECT_GT(Source(manager, 1).time(), 0.0);
    EXPECT_GT(Source(manager, 2).time(), 0.0);
}
