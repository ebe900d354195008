/*
 * Runs one loose wall piece until it is switched off. Contacts arrive by two routes, solid
 * collisions and triggers, and both end in the same enemy check; a collision with a dart first
 * releases a pooled burst and pushes the piece. The finish-line listener is added on enabling and
 * removed on disabling, so a hidden piece no longer listens.
 */
#include "props/wall_single.h"

#include "enemy/enemy_controller_base.h"
#include "framework/event_center.h"
#include "framework/event_code.h"
#include "framework/name_code.h"
#include "framework/search_utils.h"
#include "platform/core/engine_context.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/particle_effect.h"
#include "pool/l_pool_manager.h"

void Wall_Single::OnEnable() {
    if (EventCenter* events = EventCenter::Instance())
        events->AddEventListener(EventCode::ArriveFinishLine, EventListener(this, &Wall_Single::Hide));
}

// Names the same object and method as OnEnable, so that the removal matches what was added.
void Wall_Single::OnDisable() {
    if (EventCenter* events = EventCenter::Instance())
        events->RemoveListener(EventCode::ArriveFinishLine, EventListener(this, &Wall_Single::Hide));
}

void Wall_Single::Hide() { gameObject().SetActive(false); }

void Wall_Single::AddForce(const engine::Vector3& /*force*/) {
    // At mass 1 a single push from rest gives at most 3 units per second along z, which stays
    // under the default threshold of 4.
    if (auto* body = gameObject().GetComponent<engine::RigidBody>())
        body->AddForce({0.0f, 0.1f, context().random().Range(1.0f, 3.0f)}, engine::ForceMode::Impulse);
}

void Wall_Single::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    if (other->CompareTag(NameCode::Dart)) {
        engine::GameObject& burst =
            LPoolManager::Release(NameCode::PoolDartCollisionPart, transform().position(), engine::Quaternion::identity);
        // The routine is started on the burst's effect, not on this piece, which may be switched
        // off earlier. Without an effect there is nothing to wait for, so the burst is hidden at
        // once.
        if (auto* effect = burst.GetComponent<engine::ParticleEffect>())
            engine::StartRoutine(*effect, SearchUtils::DelayHide(engine::Handle<engine::GameObject>(burst), effect));
        else
            burst.SetActive(false);
        AddForce({});
    }
    StrikeEnemy(*other);
}

void Wall_Single::OnTriggerEnter(engine::Collider& other) { StrikeEnemy(other.gameObject()); }

void Wall_Single::StrikeEnemy(engine::GameObject& other) {
    if (!other.CompareTag(NameCode::Enemy)) return;
    auto* enemy = other.GetComponent<EnemyController_Base>();
    // A dead enemy does not stop the piece: it returns before the hiding below.
    if (!enemy || enemy->isDead()) return;
    const auto* body = gameObject().GetComponent<engine::RigidBody>();
    // Only speed toward positive z counts: with the default threshold 5 kills, while exactly 4 or
    // -5 does not. The cause is set before the death call so that it is already in place when the
    // death is handled.
    if (body && body->velocity().z > speedThreshold) {
        enemy->deathCause = EnemyDeathCause::WallPiece;
        enemy->OnDead_Explode();
    }
    gameObject().SetActive(false);
}
