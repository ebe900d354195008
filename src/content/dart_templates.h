#pragma once

#include <vector>

#include "platform/core/engine_context.h"
#include "pool/pool.h"

// The darts and their burst, each a pooled template: "Dart_Player" (tagged "Dart", on the player's layer; a bright
// cyan-white star with a cyan trail, so that it is seen in flight), "Dart_Enemy" (a dark red star) and
// "Dart_Enemy_Biggest" (the armoured enemy's: half as large again, six-pointed, with a purple core), and
// "DartCollisionPart" (the sparks where the player's dart strikes a wall). Each dart is a solid sphere on a
// rigid body without gravity, flying straight where it is thrown, and spins its model by a BaseRotation.
void RegisterDartTemplates(engine::EngineContext& context);

// Their pools, each reusing the clones its users have put back.
std::vector<Pool> DartPools();

// The mass and range of the player's dart: the ninja's throw of 24 gives it 24 m/s.
constexpr float kPlayerDartMass = 1.0f;
constexpr float kPlayerDartRange = 20.0f;
// The enemies' darts: a player's dart knocks one back with an impulse of 15, 15 m/s for the small one.
constexpr float kEnemyDartMass = 1.0f;
constexpr float kBiggestDartMass = 1.5f;
