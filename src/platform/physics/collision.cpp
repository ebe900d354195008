/*
 * Resolves the stored handle anew on each call, so a collider destroyed in the meantime yields
 * null rather than a dangling pointer.
 */
#include "platform/physics/collision.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace engine {

Collider* Collision::collider() const { return otherCollider.Get(); }

GameObject* Collision::gameObject() const {
    const Collider* c = otherCollider.Get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    const Collider* c = otherCollider.Get();
    return c ? &c->transform() : nullptr;
}

RigidBody* Collision::rigidBody() const {
    const Collider* c = otherCollider.Get();
    // Also null once the collider has left the physics world.
    return c ? c->attachedRigidBody() : nullptr;
}

}  // namespace engine
