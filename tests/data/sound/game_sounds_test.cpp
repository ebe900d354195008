#include "data/sound/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/sound/audio_manager.h"
#include "data/sound/game_sound_recipes.h"
#include "data/sound/vibrator_manager.h"
#include "framework/func_manager.h"
#include "framework/name_code.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_levels.h"
#include "platform/core/debug.h"
#include "platform/store/settings_service.h"
#include "support/env_var.h"
#include "support/test_world.h"

using engine::AudioSource;

namespace {

// The managers object as the game scene makes it: the game sounds under "AudioManager", then the registry.
AudioManager& BuildManagers(testing_support::TestWorld& world) {
    world.context().Service<engine::SettingsService>().OpenInMemory();
    engine::GameObject& managers = world.Create("Managers");
    managers.SetActive(false);
    engine::GameObject& audioObject = world.Create("AudioManager", managers);
    AddGameSounds(audioObject);
    audioObject.AddComponent<AudioManager>();
    managers.AddComponent<VibratorManager>();
    managers.AddComponent<FuncManager>();
    managers.SetActive(true);
    return FuncManager::GetManager<AudioManager>();
}

std::vector<AudioSource*> SourcesNamed(AudioManager& audio, std::string_view name) {
    std::vector<AudioSource*> found;
    for (const auto& handle : audio.AudioSources())
        if (AudioSource* s = handle.Get(); s && s->name() == name) found.push_back(s);
    return found;
}

bool StartedThisFrame(AudioManager& audio, std::string_view name) {
    for (AudioSource* s : SourcesNamed(audio, name))
        if (s->isPlaying() && s->time() == 0.0) return true;
    return false;
}

}  // namespace

// Every moment has its own sound, the older names are all still there, and each sound has as many sources as
// its cue has voices.
TEST(GameSounds, EveryMomentAndEveryOlderNameHasItsSources) {
    testing_support::TestWorld world;
    AudioManager& audio = BuildManagers(world);
    std::set<std::string_view> names;
    for (const GameSoundCue& cue : kGameSoundCues) {
        EXPECT_TRUE(names.insert(cue.name).second) << "two moments share '" << cue.name << "'";
        EXPECT_EQ(SourcesNamed(audio, cue.name).size(), static_cast<std::size_t>(cue.voices)) << cue.name;
    }
    for (std::string_view older : {NameCode::SoundCoin, NameCode::SoundEngine, NameCode::SoundPickup,
                                   NameCode::SoundRecycle, NameCode::SoundSmash, NameCode::SoundUpgrade,
                                   NameCode::SoundGlassbreak})
        EXPECT_FALSE(SourcesNamed(audio, older).empty()) << older;
    for (const auto& source : audio.AudioSources()) {
        ASSERT_TRUE(source->clip()) << source->name();
        EXPECT_GT(source->clip()->length(), 0.03) << source->name();
    }
}

// Each sound the game plays is short, reaches its set peak well below full scale, starts and ends in silence (no
// click), is loud enough to hear over its length and sits mostly where a phone's speaker plays.
TEST(GameSounds, EachSoundIsShortNormalisedAndFreeOfClicks) {
    for (const GameSoundRecipe& recipe : GameSoundRecipes()) {
        const auto samples = recipe.Render();
        ASSERT_EQ(samples->frames(), recipe.Frames()) << recipe.name;
        const auto m = engine::ClipLevels::Of(*samples);
        EXPECT_NEAR(m.peak, recipe.peak, 1e-4f) << recipe.name;
        EXPECT_LE(m.peak, 0.55f) << recipe.name;
        const bool played = std::any_of(kGameSoundCues.begin(), kGameSoundCues.end(),
                                        [&](const GameSoundCue& cue) { return cue.name == recipe.name; });
        if (!played) continue;  // the older names, the looping engine hum among them, are no moment's sound
        EXPECT_LT(m.edge, 0.01f) << recipe.name;
        EXPECT_LE(recipe.Frames(), static_cast<std::size_t>(engine::kMixRate)) << recipe.name;
        EXPECT_GT(m.rms, 0.04f) << recipe.name;
        EXPECT_GT(m.midShare, 0.5f) << recipe.name;
    }
}

// The sounds that start in one frame (a barrel's hit, break and blast; three coins rising from one break; a kill
// and its coin) add up to less than full scale, so the mix does not clip.
TEST(GameSounds, TheSoundsOfOneMomentTogetherStayBelowFullScale) {
    const auto render = [](std::string_view name) {
        for (const GameSoundRecipe& recipe : GameSoundRecipes())
            if (recipe.name == name) return recipe.Render();
        ADD_FAILURE() << "no sound " << name;
        return std::shared_ptr<const engine::SampleBuffer>(std::make_shared<engine::SampleBuffer>());
    };
    const std::vector<std::vector<GameSound>> moments{{GameSound::HitProp, GameSound::Break, GameSound::Blast},
                                                      {GameSound::Coin, GameSound::Coin, GameSound::Coin},
                                                      {GameSound::HitEnemy, GameSound::Coin}};
    for (const auto& moment : moments) {
        engine::SampleBuffer sum;
        for (const GameSound sound : moment) {
            const auto clip = render(CueOf(sound).name);
            if (sum.samples.size() < clip->samples.size()) sum.samples.resize(clip->samples.size(), 0.0f);
            for (std::size_t i = 0; i < clip->samples.size(); ++i) sum.samples[i] += clip->samples[i];
        }
        EXPECT_LT(engine::ClipLevels::Of(sum).peak, 0.95f) << CueOf(moment.front()).name << " and the rest";
    }
}

// The game's moments play their sounds through the AudioManager, within the frame; coins picked up together
// ring together; the sound switch mutes them all.
TEST(GameSounds, EachMomentPlaysItsSoundAndCoinsRingTogether) {
    testing_support::TestWorld world;
    AudioManager& audio = BuildManagers(world);
    world.Step(1);
    for (std::size_t i = 0; i < kGameSoundCues.size(); ++i) {
        const auto sound = static_cast<GameSound>(i);
        PlayGameSound(sound);
        world.Step(1);
        EXPECT_TRUE(StartedThisFrame(audio, CueOf(sound).name)) << CueOf(sound).name;
    }
    world.StepSeconds(2.0);
    for (int coin = 0; coin < 3; ++coin) PlayGameSound(GameSound::Coin);
    world.Step(1);
    int ringing = 0;
    for (AudioSource* s : SourcesNamed(audio, NameCode::SoundCoin)) ringing += s->isPlaying() ? 1 : 0;
    EXPECT_EQ(ringing, 3);

    audio.soundSwitch(0);
    for (const auto& source : audio.AudioSources()) EXPECT_EQ(source->volume(), 0.0f) << source->name();
}

// Without a scene's AudioManager (a bare test scene) a moment is silent and says nothing.
TEST(GameSounds, WithoutAnAudioManagerAMomentIsSilent) {
    testing_support::TestWorld world;
    engine::LogCapture log;
    PlayGameSound(GameSound::HitEnemy);
    world.Create("Managers").AddComponent<FuncManager>();
    PlayGameSound(GameSound::Win);
    world.Step(1);
    EXPECT_TRUE(log.Lines().empty());
}

// A run nobody hears (headless, the dummy driver) never makes a sound's samples, though every sound is played;
// with a device someone hears they would be made one a frame.
TEST(GameSounds, ARunNobodyHearsNeverSynthesises) {
    for (const bool dummyDriver : {false, true}) {
        const testing_support::EnvVar driver("SDL_AUDIODRIVER", "dummy");
        engine::LogCapture log;
        testing_support::TestWorld world;
        auto& system = world.context().Service<engine::AudioSystem>();
        if (dummyDriver)
            system.OpenDevice();
        else
            system.UseNoDevice("headless run");
        AudioManager& audio = BuildManagers(world);
        for (std::size_t i = 0; i < kGameSoundCues.size(); ++i) PlayGameSound(static_cast<GameSound>(i));
        audio.PlaySound(NameCode::SoundEngine, false, true);
        world.Step(120);
        for (const auto& source : audio.AudioSources())
            EXPECT_FALSE(source->clip()->rendered()) << source->name() << (dummyDriver ? " (dummy)" : "");
        EXPECT_TRUE(SourcesNamed(audio, NameCode::SoundEngine).front()->isPlaying()) << "the engine loops";
    }
}
