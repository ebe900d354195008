/*
 * Keeps a body's settings in its own fields and passes them to its Bullet body while it is in the
 * physics world. Most setters store the value and then call Refresh, which does nothing outside
 * the world. Velocities, forces and sleep act on the Bullet body directly, and it is looked up
 * afresh in each call. Pushes go through WakeRagdoll before they test for a kinematic body, since
 * waking the ragdoll can make this one dynamic.
 */
#include "platform/physics/rigid_body.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/ragdoll_controller.h"

namespace engine {

namespace {

// A usable mass: NaN or infinity gives 1, a negative mass counts as its size, zero the smallest mass.
float UsableMass(float mass) {
    // Tested first, because NaN would fail the size comparison below and be returned as it came.
    if (!std::isfinite(mass)) return 1.0f;
    const float size = std::fabs(mass);
    return size < kMinBodyMass ? kMinBodyMass : size;
}

}  // namespace

RigidBody::RigidBody(float mass) : Behaviour(false), mass_(mass) {}

RigidBody::~RigidBody() {
    if (inWorld()) {
        if (auto* world = context().FindService<PhysicsWorld>()) world->RemoveBody(*this);
    }
}

float RigidBody::CheckedMass(float mass) const {
    const float usable = UsableMass(mass);
    // A usable mass comes back unchanged and logs nothing. NaN was replaced by 1, so it differs
    // and is logged.
    if (!(usable == mass)) {
        Debug::LogError("RigidBody on '" + name() + "': mass " + FormatFloat(mass) + " must be above 0; using " +
                        FormatFloat(usable));
    }
    return usable;
}

bool RigidBody::CheckFinite(const char* what, const Vector3& value) const {
    if (IsFinite(value)) return true;
    Debug::LogError("RigidBody on '" + name() + "': " + what + " " + FormatVector(value) + " is not finite; ignored");
    return false;
}

void RigidBody::SetMass(float mass) {
    mass_ = CheckedMass(mass);
    Refresh();
}

void RigidBody::SetUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    Refresh();
}

void RigidBody::SetKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    Refresh();
    // Who drives the transform depends on kinematic_, so this follows the change.
    MarkTransform();
}

void RigidBody::MarkTransform() { transform().SetDrivenByPhysics(inWorld() && !kinematic_); }

void RigidBody::SetDrag(float drag) {
    drag_ = std::isfinite(drag) ? drag : 0.0f;
    Refresh();
}

void RigidBody::SetAngularDrag(float drag) {
    angularDrag_ = std::isfinite(drag) ? drag : 0.05f;
    Refresh();
}

void RigidBody::SetContinuousCollision(bool on) {
    if (continuous_ == on) return;
    continuous_ = on;
    Refresh();
}

// Null outside the world or when the context has no physics world, so each caller tests the
// result.
btRigidBody* RigidBody::Bullet() const {
    if (!inWorld()) return nullptr;
    auto* world = context().FindService<PhysicsWorld>();
    return world ? PhysicsBridge::BulletBody(*world->state_, *this) : nullptr;
}

void RigidBody::Refresh() {
    if (inWorld()) PhysicsWorld::Of(context()).RefreshBody(*this);
}

Vector3 RigidBody::velocity() const {
    const btRigidBody* body = Bullet();
    return body ? FromBt(body->getLinearVelocity()) : velocity_;
}

void RigidBody::SetVelocity(const Vector3& velocity) {
    if (!CheckFinite("velocity", velocity)) return;
    btRigidBody* body = Bullet();
    if (!body) {
        // Outside the world the value waits in the field, which velocity() reads meanwhile.
        velocity_ = velocity;
        return;
    }
    if (kinematic_) return;  // a kinematic body moves with its transform
    body->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would not move it.
    body->activate(true);
}

Vector3 RigidBody::angularVelocity() const {
    const btRigidBody* body = Bullet();
    return body ? FromBt(body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vector3& angularVelocity) {
    if (!CheckFinite("angular velocity", angularVelocity)) return;
    btRigidBody* body = Bullet();
    if (!body) {
        angularVelocity_ = angularVelocity;
        return;
    }
    if (kinematic_) return;
    body->setAngularVelocity(ToBt(angularVelocity));
    body->activate(true);
}

void RigidBody::WakeRagdoll() {
    if (!kinematic_) return;
    RagdollController* ragdoll = ragdoll_.Get();
    // SetState runs Apply, which calls SetKinematic(false) on the controller's bodies before
    // returning, so the caller can push this one straight away.
    if (ragdoll && ragdoll->isActiveAndEnabled() && ragdoll->isAlive()) ragdoll->SetState(RagdollState::Active);
}

void RigidBody::AddForce(const Vector3& force, ForceMode mode) {
    if (!CheckFinite("force", force)) return;
    WakeRagdoll();
    btRigidBody* body = Bullet();
    if (!body || kinematic_) return;
    // Bullet gathers forces until the next step and applies them over its duration; an impulse or
    // a velocity change alters the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            body->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's division by it: an acceleration of 2 on a
            // mass of 4 becomes a force of 8, and 8 / 4 gives 2 again.
            body->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            body->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(force));
            break;
    }
    body->activate(true);
}

void RigidBody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!CheckFinite("torque", torque)) return;
    WakeRagdoll();
    btRigidBody* body = Bullet();
    if (!body || kinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            body->applyTorque(ToBt(torque));
            break;
        case ForceMode::Acceleration: {
            // Bullet stores the inverse inertia, so it is inverted back to turn an angular
            // acceleration into a torque: 3 about a principal axis with inertia 2 needs a torque
            // of 6. A zero determinant, as when rotation about an axis is locked, has no inverse
            // and applies nothing.
            const btMatrix3x3& inverse = body->getInvInertiaTensorWorld();
            if (inverse.determinant() != 0.0f) body->applyTorque(inverse.inverse() * ToBt(torque));
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::VelocityChange:
            body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque));
            break;
    }
    body->activate(true);
}

void RigidBody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !IsFinite(centre) || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
        Debug::LogError("RigidBody on '" + name() + "': explosion of " + FormatFloat(force) + " at " +
                        FormatVector(centre) + " with radius " + FormatFloat(radius) + " is not finite; ignored");
        return;
    }
    if (radius < 0.0f) {
        Debug::LogError("RigidBody on '" + name() + "': explosion radius " + FormatFloat(radius) +
                        " is below 0; using 0 (no fall-off)");
        radius = 0.0f;
    }
    btRigidBody* body = Bullet();
    if (!body) return;
    const Vector3 at = FromBt(body->getCenterOfMassPosition());
    const float distance = Vector3::Distance(at, centre);
    // Out of reach is no push at all: an alive ragdoll there stays alive.
    if (radius > 0.0f && distance >= radius) return;
    WakeRagdoll();
    if (kinematic_) return;
    // Waking the ragdoll refreshes this body in the world, so the pointer is fetched again instead
    // of reusing the earlier one.
    body = Bullet();
    if (!body) return;
    // Linear fall-off: a force of 100 with radius 10 at distance 2.5 gives 100 * (1 - 0.25) = 75.
    // The radius test also keeps 0 from being a divisor.
    const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Only the direction uses the lowered centre; the fall-off keeps the true distance. A body 3
    // to the side of the centre, with a modifier of 4, is pushed along (3, 4) / 5, so 0.6 sideways
    // and 0.8 up.
    const Vector3 lowered = centre - Vector3::up * upwardsModifier;
    Vector3 direction = (at - lowered).Normalized();
    if (direction == Vector3::zero) direction = Vector3::up;
    AddForce(direction * strength, mode);
}

bool RigidBody::IsSleeping() const {
    const btRigidBody* body = Bullet();
    return body && !body->isActive();
}

void RigidBody::WakeUp() {
    if (btRigidBody* body = Bullet(); body && !kinematic_) body->activate(true);
}

void RigidBody::Sleep() {
    if (btRigidBody* body = Bullet(); body && !kinematic_) body->forceActivationState(ISLAND_SLEEPING);
}

Vector3 RigidBody::position() const {
    const btRigidBody* body = Bullet();
    return body ? FromBt(body->getWorldTransform().getOrigin()) : transform().position();
}

void RigidBody::OnEnable() {
    mass_ = CheckedMass(mass_);
    // A body of a ragdoll moves as the ragdoll's state says.
    if (RagdollController* ragdoll = gameObject().GetComponentInParent<RagdollController>();
        ragdoll && ragdoll->isActiveAndEnabled()) {
        // Set before AddBody, so that the body joins the world already kinematic or dynamic as the
        // ragdoll requires.
        ragdoll_ = Handle<RagdollController>(ragdoll);
        kinematic_ = ragdoll->isAlive();
    }
    PhysicsWorld::Of(context()).AddBody(*this);
    MarkTransform();
}

void RigidBody::OnDisable() {
    // FindService, unlike Of, does not ask for the world to be made just to leave it.
    if (auto* world = context().FindService<PhysicsWorld>()) world->RemoveBody(*this);
    // Comes after the removal because MarkTransform reads inWorld().
    MarkTransform();
}

}  // namespace engine
