#include "enemy/player_link.h"

#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/core/scene.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/rigid_body.h"

// Until the player controller and the darts are in the game, the player is the first root object tagged
// "Player", its damage is only logged, and a dart is thrown through its rigid body alone.

engine::Transform* PlayerLink::PlayerTransform(engine::EngineContext& context) {
    const engine::Scene& scene = context.scene();
    for (int i = 0; i < scene.rootCount(); ++i) {
        engine::GameObject& root = scene.GetRoot(i);
        if (root.CompareTag(NameCode::Player)) return &root.transform();
    }
    return nullptr;
}

void PlayerLink::PlayerBeBurt(engine::EngineContext& /*context*/, int damage) {
    engine::Debug::LogWarning("PlayerLink: no player controller to take " + std::to_string(damage) + " damage");
}

int PlayerLink::DartDamage(const engine::GameObject& /*dart*/) { return 1; }

bool PlayerLink::ShootDart(engine::GameObject& dart, const engine::Vector3& direction, float force) {
    auto* body = dart.GetComponent<engine::RigidBody>();
    if (!body) return false;
    body->SetVelocity(engine::Vector3::zero);
    body->SetAngularVelocity(engine::Vector3::zero);
    body->AddForce(direction * force, engine::ForceMode::Impulse);
    return true;
}
