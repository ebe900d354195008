/*
 * Ties a collider's life to the physics world: enabling adds it, disabling removes it, and a
 * change to its trigger state, centre or dimensions refreshes it there. While it is out of the
 * world, the setters only store the value, ready for the next enable. OnCreate checks the values
 * given to the constructor, which stores them unchecked.
 */
#include "platform/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"

namespace engine {

Collider::Collider(Vector3 center) : Behaviour(false), center_(center) {}

Collider::~Collider() {
    // Normally OnDisable has taken it out already; this covers a component freed some other way.
    if (inWorld()) {
        // The lookup may answer null, and then there is no world to leave.
        if (auto* world = context().FindService<PhysicsWorld>()) world->RemoveCollider(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    if (trigger && kind() == ColliderKind::Mover) {
        Debug::LogWarning(Describe("CharacterMover") + " cannot be a trigger; it stays solid");
        return;
    }
    isTrigger_ = trigger;
    if (inWorld()) PhysicsWorld::Of(context()).RefreshCollider(*this);
}

void Collider::SetCenter(const Vector3& center) {
    if (!IsFinite(center)) {
        Debug::LogError(Describe("Collider") + ": centre " + FormatVector(center) + " is not finite; ignored");
        return;
    }
    center_ = center;
    if (inWorld()) PhysicsWorld::Of(context()).RefreshCollider(*this);
}

RigidBody* Collider::attachedRigidBody() const {
    // A collider outside the world has no attached body, even when its object carries a RigidBody.
    if (!inWorld()) return nullptr;
    auto* world = context().FindService<PhysicsWorld>();
    return world ? world->AttachedBody(*this) : nullptr;
}

ColliderPose Collider::Pose() const {
    const Transform& t = transform();
    return {t.position(), t.rotation(), t.lossyScale()};
}

void Collider::OnCreate() {
    if (!IsFinite(center_)) {
        Debug::LogError(Describe("Collider") + ": centre " + FormatVector(center_) + " is not finite; using (0, 0, 0)");
        center_ = Vector3::zero;
    }
    // Waits until now because the constructor of this base class cannot reach the derived
    // override.
    ValidateDimensions();
}

void Collider::OnEnable() { PhysicsWorld::Of(context()).AddCollider(*this); }

void Collider::OnDisable() {
    if (auto* world = context().FindService<PhysicsWorld>()) world->RemoveCollider(*this);
}

void Collider::ShapeChanged() {
    if (inWorld()) PhysicsWorld::Of(context()).RefreshCollider(*this);
}

std::string Collider::Describe(const char* type) const { return std::string(type) + " on '" + name() + "'"; }

void Collider::CheckLength(const char* type, const char* what, float& value, float fallback) const {
    // Kept because ClampLength overwrites the value, and the log line shows both the rejected
    // number and its replacement.
    const float authored = value;
    if (ClampLength(value, fallback)) {
        Debug::LogError(Describe(type) + ": " + what + " " + FormatFloat(authored) + " must be above 0; using " +
                        FormatFloat(value));
    }
}

}  // namespace engine
