// The character mover's motion: push out of anything it overlaps, then sweep the capsule along the motion,
// stopping short of what it meets and sliding the rest of the way along that surface.
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

constexpr int kRecoverPasses = 4;
constexpr int kSlidePasses = 5;
// Overlaps shallower than this are left alone; the skin keeps the mover clear of them.
constexpr float kOverlapTolerance = 0.0005f;
// A surface met at a steeper slope than this (its normal's height) counts as ground or ceiling.
constexpr float kFloorNormal = 0.7f;

// Whether the mover stops at a Bullet object: solid colliders of layers that collide with its own,
// other than the mover itself and colliders on its own object.
bool Blocks(const PhysicsState& s, const btCollisionObject& object, const btCollisionObject& self, int layer,
            const GameObject& owner) {
    if (&object == &self) return false;
    const int filter = object.getUserIndex2();
    if (FilterTrigger(filter) || !s.layers.Collides(layer, FilterLayer(filter))) return false;
    if (FilterIsBody(filter)) {
        const RigidBody* body = s.bodies[static_cast<std::size_t>(object.getUserIndex())].body.Get();
        return body && &body->gameObject() != &owner &&
               !s.bodies[static_cast<std::size_t>(object.getUserIndex())].solids.empty();
    }
    const Collider* collider = s.colliders[static_cast<std::size_t>(object.getUserIndex())].collider.Get();
    return collider && &collider->gameObject() != &owner;
}

struct Overlaps final : btCollisionWorld::ContactResultCallback {
    const PhysicsState& s;
    const btCollisionObject& self;
    int layer;
    const GameObject& owner;
    float deepest = 0.0f;
    btVector3 push{0, 0, 0};

    Overlaps(const PhysicsState& state, const btCollisionObject& me, int l, const GameObject& o)
        : s(state), self(me), layer(l), owner(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(s, *static_cast<const btCollisionObject*>(proxy->m_clientObject), self, layer, owner);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float depth = -point.getDistance();
        if (depth <= kOverlapTolerance || depth <= deepest) return 0;
        deepest = depth;
        // The normal points from the second object toward the first.
        push = a->getCollisionObject() == &self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }
};

struct Sweep final : btCollisionWorld::ClosestConvexResultCallback {
    const PhysicsState& s;
    const btCollisionObject& self;
    int layer;
    const GameObject& owner;
    btVector3 direction;

    Sweep(const PhysicsState& state, const btCollisionObject& me, int l, const GameObject& o, const btVector3& from,
          const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          s(state),
          self(me),
          layer(l),
          owner(o),
          direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(s, *static_cast<const btCollisionObject*>(proxy->m_clientObject), self, layer, owner);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the motion leaves or runs along does not stop it.
        if (normal.dot(direction) > -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
};

unsigned SideOf(const Vector3& normal) {
    if (normal.y > kFloorNormal) return CollisionBelow;
    if (normal.y < -kFloorNormal) return CollisionAbove;
    return CollisionSides;
}

// What is left of `rest` after meeting a surface: the part into the surface is lost and the mover slides
// along it. Ground and gentle slopes lead the motion along them, up a ramp included. A wall or a slope too
// steep to walk never lifts the mover: it slides along it sideways, keeping only the height change the
// motion asked for (or the slide down a steep slope).
Vector3 SlideAlong(const Vector3& rest, const Vector3& normal, unsigned side) {
    Vector3 along = rest - normal * Vector3::Dot(rest, normal);
    if (side != CollisionSides || along.y <= std::fmax(rest.y, 0.0f)) return along;
    Vector3 flat{normal.x, 0.0f, normal.z};
    if (flat.SqrMagnitude() < 1e-12f) return along;
    flat = flat.Normalized();
    along = rest - flat * Vector3::Dot(rest, flat);
    return along;
}

}  // namespace

unsigned PhysicsWorld::MoveCharacter(CharacterMover& mover, const Vector3& motion) {
    if (!mover.inWorld()) return CollisionNone;
    if (!IsFinite(motion)) {
        Debug::LogError("CharacterMover on '" + mover.name() + "': motion " + FormatVector(motion) +
                        " is not finite; ignored");
        return CollisionNone;
    }
    PhysicsState& s = *state_;
    // The mover meets the world as its transforms stand now, not as of the last step.
    SyncTransforms();
    ColliderRecord& r = s.colliders[mover.physicsIndex_];
    auto* body = static_cast<btRigidBody*>(r.object.get());
    Transform& t = mover.transform();
    const SyncedPose pose = PhysicsBridge::ReadPose(t);
    if (!PhysicsBridge::IsFinite(pose)) {
        PhysicsBridge::ReportBadPose(mover.name(), r.reportedBadPose);
        return CollisionNone;
    }
    const Vector3 offset = pose.rotation * Vector3::Scale(pose.scale, mover.center());
    const auto& shape = static_cast<const btConvexShape&>(*r.shape);
    const int layer = mover.gameObject().layer();
    const GameObject& owner = mover.gameObject();
    Vector3 centre = pose.position + offset;

    auto place = [&](const Vector3& at) {
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
        s.world.updateSingleAabb(body);
    };
    place(centre);

    // Out of anything it overlaps first (a wall moved into it, a teleport into a corner).
    for (int pass = 0; pass < kRecoverPasses; ++pass) {
        Overlaps overlaps(s, *body, layer, owner);
        s.world.contactTest(body, overlaps);
        if (overlaps.deepest <= 0.0f) break;
        centre += FromBt(overlaps.push) * (overlaps.deepest + mover.skinWidth() * 0.5f);
        place(centre);
    }

    unsigned flags = CollisionNone;
    Vector3 remaining = motion;
    for (int pass = 0; pass < kSlidePasses && remaining.SqrMagnitude() > 1e-12f; ++pass) {
        const btVector3 from = ToBt(centre);
        const btVector3 to = ToBt(centre + remaining);
        Sweep sweep(s, *body, layer, owner, from, to);
        s.world.convexSweepTest(&shape, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), sweep);
        if (!sweep.hasHit()) {
            centre += remaining;
            break;
        }
        const float length = remaining.Magnitude();
        const Vector3 direction = remaining / length;
        const float travel = std::fmax(0.0f, sweep.m_closestHitFraction * length - mover.skinWidth());
        centre += direction * travel;
        const Vector3 normal = FromBt(sweep.m_hitNormalWorld).Normalized();
        const unsigned side = SideOf(normal);
        flags |= side;
        remaining = SlideAlong(remaining - direction * travel, normal, side);
    }

    place(centre);
    t.SetPosition(centre - offset);
    r.synced.position = t.position();
    r.syncedVersion = t.worldVersion();  // Bullet has it where it now stands
    return flags;
}

}  // namespace engine
