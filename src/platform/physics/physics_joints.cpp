// Joints: a cone-twist constraint between two bodies (or a body and the world), made once both bodies
// are in the world and taken down when either leaves.
#include "platform/core/game_object.h"
#include "platform/math/scalar_math.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_reuse.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace engine {

// The record takes its slot at once, while the constraint waits until both ends are ready. When
// TryConnect turns the joint down, the slot stays in use and ConnectPendingJoints tries it again
// on the next transform sync.
void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.physicsIndex_ != Joint::kNotInWorld) return;
    PhysicsState& s = *state_;
    const std::uint32_t index = TakeSlot(s.joints, s.freeJoints);
    JointRecord& r = s.joints[index];
    r.joint = Handle<Joint>(joint);
    joint.physicsIndex_ = index;
    PhysicsBridge::TryConnect(s, index);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    if (joint.physicsIndex_ == Joint::kNotInWorld) return;
    PhysicsState& s = *state_;
    const std::uint32_t index = joint.physicsIndex_;
    // Disconnect comes before ReleaseSlot because Reset carries over only the spare. A constraint
    // still held as live would be destroyed there while the Bullet world kept its pointer to it.
    PhysicsBridge::Disconnect(s, index);
    ReleaseSlot(s.joints, s.freeJoints, index);
    joint.physicsIndex_ = Joint::kNotInWorld;
}

bool PhysicsWorld::JointConnected(const Joint& joint) const {
    if (joint.physicsIndex_ == Joint::kNotInWorld) return false;
    return state_->joints[joint.physicsIndex_].constraint != nullptr;
}

void PhysicsBridge::TryConnect(PhysicsState& s, std::uint32_t index) {
    JointRecord& r = s.joints[index];
    Joint* joint = r.joint.Get();
    if (r.constraint || !joint || !joint->isActiveAndEnabled()) return;
    RigidBody* b = joint->connectedBody_.Get();
    if (joint->connectedBody_.id() && !b) return;  // its partner was destroyed: it holds nothing
    if (b && !b->inWorld()) return;
    RigidBody* a = joint->gameObject().GetComponent<RigidBody>();
    if (!a || !a->inWorld() || a == b) return;

    // The poses come from the transforms rather than from Bullet, since SyncTransforms connects
    // pending joints before it syncs the bodies.
    const SyncedPose pa = ReadPose(a->transform());
    if (!IsFinite(pa)) return;
    const Vector3 axis = joint->axis_.Normalized() == Vector3::zero ? Vector3::right : joint->axis_.Normalized();
    // Bullet's cone-twist constraint twists about its frame's x axis, so the frame turns x onto
    // the joint's axis. The pose given to Bullet carries no scale, so the anchor is scaled here:
    // (0, 1, 0) on a body scaled by 2 lies 2 units from its origin.
    const btTransform frameA(ToBt(Quaternion::FromToRotation(Vector3::right, axis)),
                             ToBt(Vector3::Scale(pa.scale, joint->anchor_)));
    const btTransform inWorld = ToBt(pa.position, pa.rotation) * frameA;
    btRigidBody& rigidA = *s.bodies[a->physicsIndex_].rigid;
    // The slot's last constraint, if it had one, is rebuilt in its own storage.
    btConeTwistConstraint* constraint = nullptr;
    if (b) {
        const SyncedPose pb = ReadPose(b->transform());
        if (!IsFinite(pb)) return;
        // Frame B is the same world frame seen from the other body. Both frames coincide at this
        // moment, so the current relative pose becomes the rest pose and connecting causes no
        // jerk.
        const btTransform frameB = ToBt(pb.position, pb.rotation).inverse() * inWorld;
        constraint =
            &Rebuild<btConeTwistConstraint>(r.spare, rigidA, *s.bodies[b->physicsIndex_].rigid, frameA, frameB);
        r.bodyB = static_cast<std::int32_t>(b->physicsIndex_);
    } else {
        // Bullet's shared fixed body sits at the identity, so the world frame serves directly as
        // its local frame.
        constraint =
            &Rebuild<btConeTwistConstraint>(r.spare, rigidA, btTypedConstraint::getFixedBody(), frameA, inWorld);
        r.bodyB = kNoRecord;
    }
    // Both swing spans get the same limit, which makes the cone round. Bullet wants radians: 45
    // degrees becomes about 0.785.
    constraint->setLimit(joint->swingLimit_ * ScalarMath::Deg2Rad, joint->swingLimit_ * ScalarMath::Deg2Rad,
                         joint->twistLimit_ * ScalarMath::Deg2Rad);
    r.bodyA = static_cast<std::int32_t>(a->physicsIndex_);
    // The second argument turns off collisions between the two linked bodies.
    s.world.addConstraint(constraint, true);
    // Moving the pointer changes its owner but not the object's address, so the one the world
    // holds stays valid.
    r.constraint = std::move(r.spare);
}

void PhysicsBridge::Disconnect(PhysicsState& s, std::uint32_t index) {
    JointRecord& r = s.joints[index];
    if (!r.constraint) return;
    s.world.removeConstraint(r.constraint.get());
    r.spare = std::move(r.constraint);
    r.bodyA = kNoRecord;
    r.bodyB = kNoRecord;
}

// RemoveBody calls this while the Bullet body is still in the world. The joints keep their slots
// without a constraint, so they can connect again if the body returns.
void PhysicsBridge::DisconnectJointsOf(PhysicsState& s, std::uint32_t body) {
    const auto b = static_cast<std::int32_t>(body);
    for (std::uint32_t i = 0; i < s.joints.size(); ++i) {
        const JointRecord& r = s.joints[i];
        if (r.inUse && r.constraint && (r.bodyA == b || r.bodyB == b)) Disconnect(s, i);
    }
}

void PhysicsBridge::ConnectPendingJoints(PhysicsState& s) {
    for (std::uint32_t i = 0; i < s.joints.size(); ++i)
        if (s.joints[i].inUse && !s.joints[i].constraint) TryConnect(s, i);
}

}  // namespace engine
