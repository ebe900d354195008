#pragma once

#include "data/sound/game_sound.h"

namespace engine {
class GameObject;
}

// The game's sound objects under `parent` (the AudioManager's object): for every sound of GameSoundRecipes a
// child of its name with an AudioSource (as many children as its cue has voices), playing a clip synthesised
// when it is first needed, so that a run nobody hears never makes one. Call before the AudioManager is added,
// so that it finds them.
void AddGameSounds(engine::GameObject& parent);

// Plays the sound of a game moment through the scene's AudioManager, found in the function-manager registry.
// Without either (a test's bare scene) it does nothing. Called at the spot where the moment happens, in the same
// step as its other effects.
void PlayGameSound(GameSound sound);
