#pragma once

#include <string>
#include <vector>

#include "platform/core/game_object.h"

// What an enemy template must hold for its enemy to play: the controller of a type, the distance sensor, the
// animation wrapper, a trigger box the darts enter, a path agent and destination setter, the tag "Enemy", a
// clip-event receiver and the death halves (each a ragdoll with a skinned renderer, an animator with "Falling"
// and bodies), the replacement ragdoll, and the clips its attack events go into, long enough for them.
// Answers one line per part missing from a fresh, not yet created instance `root`, empty when it is complete.
std::vector<std::string> CheckEnemyTemplate(const engine::GameObject& root);
