/*
 * Flight and contacts of the enemy's dart: a clock zeroed by each throw runs against a limit, and
 * the tag of what was struck chooses between hurting the player, a knock-back and the end.
 */
#include "player/dart_enemy.h"

#include "data/sound/game_sounds.h"
#include "framework/name_code.h"
#include "level/game_manager.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "player/player_controller.h"

void Dart_Enemy::Shoot(const engine::Vector3& direction, float force) {
    durationTime = 0.0f;
    Dart::Shoot(direction, force);
}

void Dart_Enemy::OnFrame() {
    // Real time, so slow motion does not lengthen the flight.
    durationTime += context().time().unscaledDeltaTime();
    if (durationTime >= maxDurationTime) gameObject().SetActive(false);
}

void Dart_Enemy::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    // The layer is tested before the tags, so whatever lies on the enemy layer is ignored, tagged
    // or not.
    if (!other || other->layer() == NameCode::LayerEnemy) return;
    if (other->CompareTag(NameCode::Player)) {
        if (PlayerController* player = PlayerController::Instance()) player->PlayerBeBurt(damage);
        gameObject().SetActive(false);
    } else if (other->CompareTag(NameCode::Dart)) {
        if (GameManager* game = GameManager::Instance()) game->SpawnCollisionParticle(propType, transform().position());
        PlayGameSound(GameSound::HitProp);
        // This zeroes the clock too, so a knocked-back dart gets a whole maxDurationTime again.
        Shoot(-transform().forward(), kKnockBackForce);
    } else if (other->CompareTag(NameCode::Wall)) {
        gameObject().SetActive(false);
    }
}
