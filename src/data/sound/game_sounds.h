#pragma once

namespace engine {
class GameObject;
}

// The game's sound objects under `parent` (the AudioManager's object): one child per sound name of NameCode
// ("coin", "engine", "pickup", "recycle", "smash", "upgrade", "glassbreak"), each with an AudioSource playing a
// clip synthesised at start-up. Call before the AudioManager is added, so that it finds them.
void AddGameSounds(engine::GameObject& parent);
