/*
 * Flight of the player's dart: the throw starts the trail, each frame measures the distance to the
 * player against the range, and a contact with a wall adds a sound and a pooled burst without
 * ending the dart.
 */
#include "player/dart_player.h"

#include "data/sound/game_sounds.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "platform/core/game_object.h"
#include "platform/math/quaternion.h"
#include "platform/routine/routine_scheduler.h"
#include "player/player_controller.h"
#include "pool/l_pool_manager.h"

void Dart_Player::Shoot(const engine::Vector3& direction, float force) {
    if (engine::ParticleEffect* trail = m_Particle.Get()) trail->Play();
    Dart::Shoot(direction, force);
}

float Dart_Player::Distance() const {
    const PlayerController* player = PlayerController::Instance();
    return player ? engine::Vector3::Distance(transform().position(), player->transform().position()) : 0.0f;
}

void Dart_Player::OnFrame() {
    // Without a player Distance() gives 0, so a dart with a range of 0 or more is not ended here.
    if (Distance() <= maxDistance) return;
    // The player lets go of its handle before the dart is deactivated, so its next ShootDart asks
    // the pool for a dart instead of throwing this one again.
    if (PlayerController* player = PlayerController::Instance()) player->DartOutOfScreen();
    if (engine::ParticleEffect* trail = m_Particle.Get()) trail->Stop();
    gameObject().SetActive(false);
}

void Dart_Player::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag(NameCode::Wall)) return;
    PlayGameSound(GameSound::HitProp);
    engine::GameObject& burst =
        LPoolManager::Release(NameCode::PoolDartCollisionPart, transform().position(), engine::Quaternion::identity);
    // The burst hides itself once its effect has played, whatever becomes of the dart meanwhile.
    if (auto* effect = burst.GetComponent<engine::ParticleEffect>())
        engine::StartRoutine(*effect, SearchUtils::DelayHide(engine::Handle<engine::GameObject>(burst), effect));
    else
        burst.SetActive(false);
}
