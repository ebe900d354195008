#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"
#include "platform/physics/force_mode.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;
class RagdollController;

// Makes its object move under physics. The solid colliders on its object and on descendants without a
// rigid body of their own move with it. A dynamic body is driven by gravity, forces and contacts and
// writes its pose back to its transform after each physics step; a kinematic one follows its transform
// and pushes dynamic bodies aside. Moving the transform of a dynamic body by hand teleports it (its
// velocity is kept). The body is in the physics world while it is enabled and its object is active.
class RigidBody final : public Behaviour {
public:
    explicit RigidBody(float mass = 1.0f);
    ~RigidBody() override;

    float mass() const { return mass_; }
    // Must be above 0; zero, negative or NaN masses are logged and raised to the smallest mass.
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    // Linear damping: the fraction of the velocity lost per second, 0 to 1.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Sweeps fast motion against solid colliders so that a quick body does not pass through thin walls.
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool on);

    // Metres per second. A kinematic body reports the motion of its transform over the last step.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Forces act on dynamic bodies in the physics world only; a kinematic body or one outside the world
    // ignores them. A push on a kinematic body of a ragdoll in its alive state sets the ragdoll going first.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre` of `force` scaled by 1 - distance / radius, none beyond `radius`
    // (a radius of 0 pushes every body at full strength). The direction is taken from a centre lowered
    // by `upwardsModifier`, so a large modifier pushes nearly straight up. A body at the centre itself is
    // pushed straight up. An explosion that does not reach the body leaves it, and its ragdoll, alone.
    void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The body's position as the physics world holds it (its transform's position when outside the world).
    Vector3 position() const;
    bool inWorld() const { return physicsIndex_ != kNotInWorld; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Tells the transform whether this body moves it now (in the world and dynamic).
    void MarkTransform();
    friend class PhysicsWorld;
    friend class PhysicsBridge;
    friend class RagdollController;

    static constexpr std::uint32_t kNotInWorld = UINT32_MAX;

    // The Bullet body while in the world, else null.
    btRigidBody* Bullet() const;
    // A usable mass for `mass`, with a log line when it had to change.
    float CheckedMass(float mass) const;
    // Whether `value` is finite; when it is not, a log line says the `what` is ignored.
    bool CheckFinite(const char* what, const Vector3& value) const;
    // Hands a push to a ragdoll in its alive state, which makes the body dynamic.
    void WakeRagdoll();
    void Refresh();

    float mass_;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool continuous_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    // Kept while outside the world, handed over when the body joins it.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Handle<RagdollController> ragdoll_;
    std::uint32_t physicsIndex_ = kNotInWorld;
};

}  // namespace engine
