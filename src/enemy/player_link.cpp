/*
 * Forwards the enemies' requests to the player's singleton or to the Dart component on an object.
 * Both are looked up anew on each call, so nothing is cached here, and an absent one is answered
 * with null, a default or no action.
 */
#include "enemy/player_link.h"

#include "player/dart.h"
#include "player/player_controller.h"

engine::Transform* PlayerLink::PlayerTransform(engine::EngineContext& /*context*/) {
    PlayerController* player = PlayerController::Instance();
    return player ? &player->transform() : nullptr;
}

void PlayerLink::PlayerBeBurt(engine::EngineContext& /*context*/, int damage) {
    if (PlayerController* player = PlayerController::Instance()) player->PlayerBeBurt(damage);
}

int PlayerLink::DartDamage(const engine::GameObject& dart) {
    const auto* behaviour = dart.GetComponent<Dart>();
    return behaviour ? behaviour->damage : 1;
}

bool PlayerLink::ShootDart(engine::GameObject& dart, const engine::Vector3& direction, float force) {
    auto* behaviour = dart.GetComponent<Dart>();
    if (!behaviour) return false;
    // The dart must already stand at its starting point, since only direction and force are passed
    // on.
    behaviour->Shoot(direction, force);
    return true;
}
