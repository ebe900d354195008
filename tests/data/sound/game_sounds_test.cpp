#include "data/sound/game_sounds.h"

#include <gtest/gtest.h>

#include "platform/store/settings_service.h"

#include "data/sound/audio_manager.h"
#include "data/sound/vibrator_manager.h"
#include "framework/func_manager.h"
#include "framework/name_code.h"
#include "platform/audio/audio_system.h"
#include "platform/core/debug.h"
#include "support/env_var.h"
#include "support/test_world.h"

TEST(GameSounds, TheGamePlaysOnTheDummyAudioDriver) {
    const testing_support::EnvVar driver("SDL_AUDIODRIVER", "dummy");
    engine::LogCapture log;
    testing_support::TestWorld world;
    world.context().Service<engine::AudioSystem>().OpenDevice();
    world.context().Service<engine::SettingsService>().OpenInMemory();
    engine::GameObject& managers = world.Create("Managers");
    engine::GameObject& audioObject = world.Create("AudioManager", managers);
    AddGameSounds(audioObject);
    audioObject.AddComponent<AudioManager>();
    managers.AddComponent<VibratorManager>();
    managers.AddComponent<FuncManager>();

    AudioManager& audio = FuncManager::GetManager<AudioManager>();
    ASSERT_EQ(audio.AudioSources().size(), 7u);
    for (const auto& source : audio.AudioSources()) {
        ASSERT_TRUE(source->clip()) << source->name();
        EXPECT_GT(source->clip()->length(), 0.1) << source->name();
    }
    audio.PlaySound(NameCode::SoundCoin, false, false);
    audio.PlaySound(NameCode::SoundEngine, false, true);
    audio.PlaySound(NameCode::SoundSmash, true, false);
    world.Step(10);
    audio.soundSwitch(0);
    world.Step(110);
    EXPECT_FALSE(audio.AudioSources()[0]->isPlaying()) << "the coin is done";
    EXPECT_TRUE(audio.AudioSources()[1]->isPlaying()) << "the engine loops";
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"audio: the 'dummy' driver plays nothing; sound is off"}));
}
