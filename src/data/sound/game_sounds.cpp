/*
 * Builds the game's sound objects and plays them by cue. AddGameSounds turns each recipe into one
 * clip and hangs sources that share it under the parent; PlayGameSound later finds the
 * AudioManager in the registry and asks it for the cue's sound by name. The recipe name joins the
 * two halves: it names the child objects, and VoicesOf matches it against the cue table.
 */
#include "data/sound/game_sounds.h"

#include <string>

#include "data/sound/audio_manager.h"
#include "data/sound/game_sound_recipes.h"
#include "framework/func_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine_context.h"

namespace {

// The sources a sound has: its cue's voices, one for a sound no cue plays.
int VoicesOf(std::string_view name) {
    // The first cue with the name decides, so a cue with 3 voices gives three children that share
    // one clip.
    for (const GameSoundCue& cue : kGameSoundCues)
        if (cue.name == name) return cue.voices;
    return 1;
}

AudioManager* FindAudioManager() {
    const FuncManager* registry = FuncManager::Instance();
    if (!registry) return nullptr;
    // A registry entry that is empty or of another type casts to null and is passed over.
    for (const auto& handle : registry->Managers())
        if (auto* audio = dynamic_cast<AudioManager*>(handle.Get())) return audio;
    return nullptr;
}

}  // namespace

void AddGameSounds(engine::GameObject& parent) {
    engine::EngineContext& context = parent.context();
    auto& audio = context.Service<engine::AudioSystem>();
    for (const GameSoundRecipe& recipe : GameSoundRecipes()) {
        // The recipe is captured by value because the clip may render long after this loop has
        // moved on.
        const auto clip =
            audio.AddClip(std::string(recipe.name), recipe.Frames(), [recipe] { return recipe.Render(); });
        for (int voice = VoicesOf(recipe.name); voice > 0; --voice)
            context.CreateObject(std::string(recipe.name), &parent.transform()).AddComponent<engine::AudioSource>(clip);
    }
}

void PlayGameSound(GameSound sound) {
    AudioManager* audio = FindAudioManager();
    if (!audio) return;
    const GameSoundCue& cue = CueOf(sound);
    audio->PlaySound(cue.name, cue.overLap, false);
}
