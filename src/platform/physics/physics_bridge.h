#pragma once

#include <cstdint>
#include <string>

#include "platform/physics/physics_state.h"

namespace engine {

class Transform;

// The glue between our components and their Bullet objects: building, attaching and detaching them,
// syncing transforms in and poses out, and joints. Internal to the physics module; a friend of the
// physics components so that their records stay private.
class PhysicsBridge {
public:
    static ObjectId ParentId(const Transform& t);
    static int Depth(const Transform& t);
    static SyncedPose ReadPose(const Transform& t);
    static bool IsFinite(const SyncedPose& pose);
    static bool SamePlace(const SyncedPose& a, const SyncedPose& b);
    // One log line per bad spell: `reported` is cleared again once the pose is finite.
    static void ReportBadPose(const std::string& name, bool& reported);
    // The transform's pose for an object joining the world; a pose that is not finite is reported and
    // replaced by the origin at unit scale.
    static SyncedPose ReadUsablePose(const Transform& t, const std::string& name, bool& reported);

    // The live rigid body on the collider's object or its nearest ancestor, or null.
    static RigidBody* FindLiveBody(const Collider& collider);
    // Where the collider's shape sits in the world for its object's pose.
    static btTransform ShapeTransform(const Collider& collider, const SyncedPose& pose);

    // Collider records: a shape and either a place in a body's shape or an object of its own.
    static void AttachCollider(PhysicsState& s, std::uint32_t index);
    static void DetachCollider(PhysicsState& s, std::uint32_t index);
    static void ReaddObject(PhysicsState& s, std::uint32_t index);
    static void SleepAwakeStatics(PhysicsState& s);

    // Body records: InstallBody adds a body that is out of the Bullet world with its current settings.
    static void InstallBody(PhysicsState& s, std::uint32_t index);
    static void ReinstallBody(PhysicsState& s, std::uint32_t index, bool remakeShapes);
    static void ReaddBody(PhysicsState& s, std::uint32_t index);
    static btRigidBody* BulletBody(PhysicsState& s, const RigidBody& body);

    // Whether a solid of the body's shape moved since it was last synced (one on another object may move inside
    // the body).
    static bool SolidsMoved(const PhysicsState& s, const BodyRecord& body);
    // Hand Bullet what changed since the last sync; a transform whose world version is the synced one is skipped.
    static void SyncBody(PhysicsState& s, std::uint32_t index);
    static void SyncStandalone(PhysicsState& s, std::uint32_t index);
    static void WriteBack(PhysicsState& s);

    static void ConnectPendingJoints(PhysicsState& s);
    static void TryConnect(PhysicsState& s, std::uint32_t joint);
    static void Disconnect(PhysicsState& s, std::uint32_t joint);
    static void DisconnectJointsOf(PhysicsState& s, std::uint32_t body);

    // The collider record behind a Bullet object (and a compound child index), or kNoRecord.
    static std::int32_t ColliderAt(const PhysicsState& s, const btCollisionObject& object, int child);

private:
    static void MakeStandalone(PhysicsState& s, std::uint32_t index, int group);
    static void MakeMover(PhysicsState& s, std::uint32_t index);
    static void WakeStatic(PhysicsState& s, std::uint32_t index);
    static btTransform ChildTransform(const BodyRecord& body, const ColliderRecord& collider);
};

}  // namespace engine
