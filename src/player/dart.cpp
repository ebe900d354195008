/*
 * The throw shared by the dart kinds: both handles are looked up once on creation, and a throw
 * uses the rigid body.
 */
#include "player/dart.h"

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/force_mode.h"

void Dart::OnCreate() {
    m_Rot = gameObject().GetComponentInChildren<BaseRotation>(true);
    m_Rg = gameObject().GetComponent<engine::RigidBody>();
}

void Dart::Shoot(const engine::Vector3& direction, float force) {
    engine::RigidBody* body = m_Rg.Get();
    if (!body) {
        engine::Debug::LogError("the dart '" + name() + "' has no rigid body; it cannot be thrown");
        return;
    }
    // Otherwise motion left from an earlier throw would add to the new impulse.
    body->SetVelocity(engine::Vector3::zero);
    body->SetAngularVelocity(engine::Vector3::zero);
    body->AddForce(direction * force, engine::ForceMode::Impulse);
}
