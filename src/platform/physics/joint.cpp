/*
 * Stores a joint's settings and keeps its entry in the physics world in step with them. Each
 * setter that accepts its input goes through Changed, which replaces the entry while the joint is
 * in the world; otherwise the values wait for OnEnable. Rejected input leaves the old settings
 * untouched.
 */
#include "platform/physics/joint.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {

Joint::Joint() : Behaviour(false) {}

Joint::~Joint() {
    if (physicsIndex_ != kNotInWorld) {
        if (auto* world = context().FindService<PhysicsWorld>()) world->RemoveJoint(*this);
    }
}

void Joint::SetConnectedBody(RigidBody* body) {
    connectedBody_ = Handle<RigidBody>(body);
    Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
    if (!IsFinite(anchor)) {
        Debug::LogError("Joint on '" + name() + "': anchor " + FormatVector(anchor) + " is not finite; ignored");
        return;
    }
    anchor_ = anchor;
    Changed();
}

void Joint::SetAxis(const Vector3& axis) {
    // The second test catches an axis with no length to normalize, such as (0, 0, 0).
    if (!IsFinite(axis) || axis.Normalized() == Vector3::zero) {
        Debug::LogError("Joint on '" + name() + "': axis " + FormatVector(axis) + " has no direction; ignored");
        return;
    }
    axis_ = axis;
    Changed();
}

void Joint::SetLimits(float swingDegrees, float twistDegrees) {
    if (!std::isfinite(swingDegrees) || !std::isfinite(twistDegrees)) {
        Debug::LogError("Joint on '" + name() + "': limits are not finite; ignored");
        return;
    }
    // The sign is dropped: -30 is stored as 30.
    swingLimit_ = std::fabs(swingDegrees);
    twistLimit_ = std::fabs(twistDegrees);
    Changed();
}

bool Joint::isConnected() const {
    auto* world = physicsIndex_ != kNotInWorld ? context().FindService<PhysicsWorld>() : nullptr;
    // Holding an index is not enough: the world is asked whether the constraint itself exists.
    return world && world->JointConnected(*this);
}

void Joint::Changed() {
    if (physicsIndex_ == kNotInWorld) return;
    PhysicsWorld& world = PhysicsWorld::Of(context());
    // The old entry goes first, so the joint is not entered twice.
    world.RemoveJoint(*this);
    world.AddJoint(*this);
}

void Joint::OnEnable() { PhysicsWorld::Of(context()).AddJoint(*this); }

void Joint::OnDisable() {
    if (auto* world = context().FindService<PhysicsWorld>()) world->RemoveJoint(*this);
}

}  // namespace engine
