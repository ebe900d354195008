#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector3.h"

namespace engine {

class RigidBody;

// Joins the rigid body on its own object to `connectedBody` (or to a fixed point in the world when
// there is none) at `anchor`, with a cone of swing around `axis` and a twist about it, as ragdoll limbs
// are joined. The joint holds while it is enabled and both bodies are in the physics world; the two
// bodies do not collide with each other.
class Joint final : public Behaviour {
public:
    Joint();
    ~Joint() override;

    RigidBody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(RigidBody* body);
    // In this object's own axes.
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    // The twist axis, in this object's own axes.
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    // Degrees: how far the connected body may swing away from the axis, and twist about it.
    float swingLimit() const { return swingLimit_; }
    float twistLimit() const { return twistLimit_; }
    void SetLimits(float swingDegrees, float twistDegrees);

    // True while the constraint is in the physics world.
    bool isConnected() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBridge;

    static constexpr std::uint32_t kNotInWorld = UINT32_MAX;

    void Changed();

    Handle<RigidBody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    float swingLimit_ = 45.0f;
    float twistLimit_ = 30.0f;
    std::uint32_t physicsIndex_ = kNotInWorld;
};

}  // namespace engine
