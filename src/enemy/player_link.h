#pragma once

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

// Where the enemies meet the player and the darts: the player's transform, its damage, a dart's damage and the
// throw of an enemy's dart. The one file of the enemies that knows the player's classes.
struct PlayerLink {
    // The player controller's transform, or null when there is no player in the scene.
    static engine::Transform* PlayerTransform(engine::EngineContext& context);
    // The player takes `damage` (nothing happens when there is no player, or it is dead already).
    static void PlayerBeBurt(engine::EngineContext& context, int damage);
    // The damage of the dart behaviour on `dart`'s object; 1 for an object without one.
    static int DartDamage(const engine::GameObject& dart);
    // Shoots the dart on `dart` along `direction` with `force`; false when `dart` carries no dart behaviour.
    static bool ShootDart(engine::GameObject& dart, const engine::Vector3& direction, float force);
};
