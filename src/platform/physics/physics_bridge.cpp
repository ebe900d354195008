/*
 * Keeps Bullet's collision objects in step with the engine's colliders and rigid bodies, both held
 * as slots in PhysicsState. A collider attaches either as part of a live body's shape or, for
 * triggers, movers and statics, with a Bullet object of its own. The sync methods compare a
 * transform's world version with the recorded one and push differences into Bullet; WriteBack
 * copies simulated poses out and records the new versions, so they do not return as edits. A
 * body's list of solids has the same order as its compound's children, which building, syncing and
 * contact lookup all depend on.
 */
#include "platform/physics/physics_bridge.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/math/scalar_math.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_reuse.h"
#include "platform/physics/physics_limits.h"

namespace engine {

namespace {

// Removes the first match and closes the gap, so the remaining entries keep their order. A value
// that is not in the list changes nothing.
void Erase(std::vector<std::uint32_t>& list, std::uint32_t value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

bool FiniteRotation(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

ObjectId PhysicsBridge::ParentId(const Transform& t) { return t.parent() ? t.parent()->id() : ObjectId{}; }

// Counts ancestors: a root gives 0, its child 1. WriteBack sorts bodies by this number.
int PhysicsBridge::Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

SyncedPose PhysicsBridge::ReadPose(const Transform& t) { return {t.position(), t.rotation(), t.lossyScale()}; }

bool PhysicsBridge::IsFinite(const SyncedPose& pose) {
    return engine::IsFinite(pose.position) && FiniteRotation(pose.rotation) && engine::IsFinite(pose.scale);
}

// Compares exactly, so even the smallest edit reaches Bullet. Scale is left out because a changed
// scale needs new shapes, not just a new placement, and the callers test it separately.
bool PhysicsBridge::SamePlace(const SyncedPose& a, const SyncedPose& b) {
    return a.position.ExactlyEquals(b.position) && a.rotation.ExactlyEquals(b.rotation);
}

void PhysicsBridge::ReportBadPose(const std::string& name, bool& reported) {
    if (reported) return;
    reported = true;
    Debug::LogError("physics: '" + name +
                    "' has a position, rotation or scale that is not finite; physics keeps it where it last was");
}

// One bad component discards all three: a good position with a non-finite scale still lands at the
// origin.
SyncedPose PhysicsBridge::ReadUsablePose(const Transform& t, const std::string& name, bool& reported) {
    const SyncedPose pose = ReadPose(t);
    if (IsFinite(pose)) return pose;
    ReportBadPose(name, reported);
    return {Vector3::zero, Quaternion::identity, Vector3::one};
}

// Starts at the collider's own object. A body that is not in the world is passed over and the
// climb goes on, so a collider whose own body is out can join one further up.
RigidBody* PhysicsBridge::FindLiveBody(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        RigidBody* body = t->gameObject().GetComponent<RigidBody>();
        if (body && body->inWorld()) return body;
    }
    return nullptr;
}

// The centre offset is scaled first, then rotated, then moved. With position (5,0,0), no rotation,
// scale (2,2,2) and centre (0,1,0) the shape sits at (5,2,0). The scale itself is not in the
// result, since it is already built into the shape.
btTransform PhysicsBridge::ShapeTransform(const Collider& collider, const SyncedPose& pose) {
    const Vector3 centre = pose.position + pose.rotation * Vector3::Scale(pose.scale, collider.center());
    // A character mover stays upright whatever way its object faces.
    if (collider.kind() == ColliderKind::Mover) return btTransform(btQuaternion::getIdentity(), ToBt(centre));
    return ToBt(centre, pose.rotation);
}

// Refills the record from the live component, then gives the shape one of its homes. Expects a
// detached record whose kind is already set; if the collider is gone the record is left as it was.
void PhysicsBridge::AttachCollider(PhysicsState& s, std::uint32_t index) {
    ColliderRecord& r = s.colliders[index];
    Collider* c = r.collider.Get();
    if (!c) return;
    const Transform& t = c->transform();
    r.parent = ParentId(t);
    r.layer = c->gameObject().layer();
    r.trigger = c->isTrigger();
    r.synced = ReadUsablePose(t, c->name(), r.reportedBadPose);
    r.syncedVersion = t.worldVersion();
    // Has to come before the branches below: each of them hands this shape to Bullet.
    c->MakeShape(UsableScale(r.synced.scale), r.shape);
    // Decided before the search for a body, so a mover placed under a rigid body does not become
    // part of it.
    if (r.kind == ColliderKind::Mover) {
        MakeMover(s, index);
        return;
    }
    if (RigidBody* body = FindLiveBody(*c)) {
        const std::uint32_t b = body->physicsIndex_;
        r.body = static_cast<std::int32_t>(b);
        r.mobility = body->isKinematic() ? Mobility::Kinematic : Mobility::Dynamic;
        if (r.trigger) {
            s.bodies[b].triggers.push_back(index);
            // Bullet's no-response flag applies to a whole object, so a trigger cannot share the
            // body's solid shape. The group is the body slot plus one, which leaves 0 for
            // colliders without a body: slot 0 gives 1.
            MakeStandalone(s, index, static_cast<int>(b) + 1);
        } else {
            s.bodies[b].solids.push_back(index);
            // The solid gets no object of its own; reinstalling the body recomputes its shape,
            // mass and inertia with this one included.
            ReinstallBody(s, b, false);
        }
        return;
    }
    r.mobility = Mobility::Static;
    MakeStandalone(s, index, 0);
}

// Undoes an attach, using the record's stored trigger flag and body slot instead of the
// component's present state, so the index is looked up in the list it was added to. For a solid,
// the body and its remaining solids must still be alive, because reinstalling dereferences them.
void PhysicsBridge::DetachCollider(PhysicsState& s, std::uint32_t index) {
    ColliderRecord& r = s.colliders[index];
    if (r.object) {
        s.world.removeCollisionObject(r.object.get());
        r.spareObject = std::move(r.object);
    }
    if (r.body != kNoRecord) {
        const auto b = static_cast<std::uint32_t>(r.body);
        r.body = kNoRecord;
        if (r.trigger) {
            Erase(s.bodies[b].triggers, index);
        } else {
            // The body lets go of the shape before the shape goes.
            Erase(s.bodies[b].solids, index);
            ReinstallBody(s, b, false);
        }
    }
    // The shape stays (no Bullet object refers to it now): a collider joining again rebuilds it in place.
    r.awakeForStep = false;
}

// Builds a plain collision object from the record's shape, layer, trigger flag, mobility and
// synced pose, all of which must be set first.
void PhysicsBridge::MakeStandalone(PhysicsState& s, std::uint32_t index, int group) {
    ColliderRecord& r = s.colliders[index];
    btCollisionObject& object = Rebuild<btCollisionObject>(r.spareObject);
    object.setCollisionShape(r.shape.get());
    object.setWorldTransform(ShapeTransform(*r.collider.Get(), r.synced));
    // Anything not static is kinematic to Bullet, even the trigger of a dynamic body:
    // SyncStandalone moves it, not the solver. The packed filter still carries the real mobility.
    int flags =
        r.mobility == Mobility::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Leads from the Bullet object back to this record. The last filter argument says whether the
    // index names a body slot or, as here, a collider slot.
    object.setUserIndex(static_cast<int>(index));
    object.setUserIndex2(PackFilter(r.layer, r.trigger, r.mobility, false));
    object.setUserIndex3(group);
    // Group and mask of -1 have all bits set, so Bullet's own bit test rejects no pair among these
    // objects.
    s.world.addCollisionObject(&object, -1, -1);
    r.object = std::move(r.spareObject);
    if (r.mobility == Mobility::Static) {
        WakeStatic(s, index);
    } else {
        r.object->forceActivationState(DISABLE_DEACTIVATION);
    }
}

void PhysicsBridge::MakeMover(PhysicsState& s, std::uint32_t index) {
    ColliderRecord& r = s.colliders[index];
    r.mobility = Mobility::Mover;
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r.shape.get(), btVector3(0, 0, 0));
    btRigidBody& body = Rebuild<btRigidBody>(r.spareObject, info);
    // The zero mass made the constructor mark the body static. That has to change before it is
    // added, because Bullet puts static bodies to sleep and leaves them off its list of moving
    // ones.
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    const btTransform placed = ShapeTransform(*r.collider.Get(), r.synced);
    body.setWorldTransform(placed);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // transform. Left at the origin, a mover placed at x = 10 would seem to travel at 500 units
    // per second in a 0.02 second step.
    body.setInterpolationWorldTransform(placed);
    body.setUserIndex(static_cast<int>(index));
    body.setUserIndex2(PackFilter(r.layer, false, Mobility::Mover, false));
    // Negative, so it cannot clash with the groups of standalone objects, which are zero or more:
    // slot 0 gives -1, slot 1 gives -2.
    body.setUserIndex3(-static_cast<int>(index) - 1);
    s.world.addRigidBody(&body, -1, -1);
    body.forceActivationState(DISABLE_DEACTIVATION);
    r.object = std::move(r.spareObject);
}

// Bullet skips a pair when neither object is active, so a static that has just appeared or moved
// must be awake to meet sleeping bodies. The flag keeps a collider from being listed twice while
// it waits for SleepAwakeStatics.
void PhysicsBridge::WakeStatic(PhysicsState& s, std::uint32_t index) {
    ColliderRecord& r = s.colliders[index];
    r.object->forceActivationState(ACTIVE_TAG);
    if (!r.awakeForStep) {
        r.awakeForStep = true;
        s.awakeStatics.push_back(index);
    }
}

void PhysicsBridge::SleepAwakeStatics(PhysicsState& s) {
    for (std::uint32_t index : s.awakeStatics) {
        if (index >= s.colliders.size()) continue;
        ColliderRecord& r = s.colliders[index];
        // Slots may have been detached, reused or given another mobility since they were listed. A
        // collider detached and attached again can be listed twice; the first visit clears the
        // flag and the second stops here.
        if (!r.inUse || !r.awakeForStep || !r.object || r.mobility != Mobility::Static) continue;
        r.object->forceActivationState(ISLAND_SLEEPING);
        r.awakeForStep = false;
    }
    s.awakeStatics.clear();
}

// Removing and adding drops the broadphase proxy with its cached pairs, so pairs form again under
// the current filter value.
void PhysicsBridge::ReaddObject(PhysicsState& s, std::uint32_t index) {
    ColliderRecord& r = s.colliders[index];
    if (!r.object) return;
    // Movers are the records that hold a btRigidBody. Added as a plain collision object, one would
    // be missing from Bullet's list of moving bodies.
    if (auto* body = btRigidBody::upcast(r.object.get())) {
        s.world.removeRigidBody(body);
        s.world.addRigidBody(body, -1, -1);
        body->forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    s.world.removeCollisionObject(r.object.get());
    s.world.addCollisionObject(r.object.get(), -1, -1);
    if (r.mobility == Mobility::Static) WakeStatic(s, index);
}

// Gives a solid's place relative to its body. On the body's own object, position and rotation
// cancel out and the scaled centre remains. Otherwise the body's synced pose is undone: a body at
// x = 10 and a solid at x = 12, both unrotated, give x = 2. The synced pose must therefore be
// current.
btTransform PhysicsBridge::ChildTransform(const BodyRecord& body, const ColliderRecord& collider) {
    const Collider& c = *collider.collider.Get();
    const RigidBody& b = *body.body.Get();
    if (&c.gameObject() == &b.gameObject())
        return btTransform(btQuaternion::getIdentity(), ToBt(Vector3::Scale(body.synced.scale, c.center())));
    const btTransform bodyWorld = ToBt(body.synced.position, body.synced.rotation);
    SyncedPose pose = ReadPose(c.transform());
    // Borrowing the body's own pose keeps non-finite numbers out of the compound.
    if (!IsFinite(pose)) pose = {body.synced.position, body.synced.rotation, body.synced.scale};
    return bodyWorld.inverse() * ShapeTransform(c, pose);
}

// Configures a body from its component and adds it to the world. The body must be out of the
// world, and its component, its solids' colliders and their shapes must all exist.
void PhysicsBridge::InstallBody(PhysicsState& s, std::uint32_t index) {
    BodyRecord& r = s.bodies[index];
    RigidBody& body = *r.body.Get();
    const bool kinematic = body.kinematic_;
    const Mobility mobility = kinematic ? Mobility::Kinematic : Mobility::Dynamic;
    btRigidBody& rigid = *r.rigid;

    // A single solid on the body's own object, with no offset, is the body's shape itself.
    std::unique_ptr<btCompoundShape> previous = std::move(r.compound);
    btCollisionShape* shape = r.empty.get();
    if (r.solids.size() == 1) {
        const ColliderRecord& only = s.colliders[r.solids[0]];
        const Collider& c = *only.collider.Get();
        if (&c.gameObject() == &body.gameObject() && c.center().ExactlyEquals(Vector3::zero)) shape = only.shape.get();
    }
    // Reached with several solids, or with a lone one that has an offset or sits on another
    // object.
    if (shape == r.empty.get() && !r.solids.empty()) {
        r.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.solids.size()));
        // Child k of the compound is entry k of the solids list. SyncBody updates children by that
        // number and ColliderAt turns it back into a collider.
        for (std::uint32_t solid : r.solids) {
            ColliderRecord& c = s.colliders[solid];
            c.childTransform = ChildTransform(r, c);
            c.syncedVersion = c.collider.Get()->transform().worldVersion();
            r.compound->addChildShape(c.childTransform, c.shape.get());
        }
        shape = r.compound.get();
    }
    rigid.setCollisionShape(shape);
    // The old compound is freed only now that the Bullet body points at the new shape.
    previous.reset();

    btVector3 inertia(0, 0, 0);
    const float mass = kinematic ? 0.0f : body.mass_;
    if (!kinematic) {
        if (r.solids.empty()) {
            // Two fifths of mass times radius squared: a mass of 2 gives 0.2 on each axis. Bullet
            // turns zero inertia into zero inverse inertia, and the body would then not respond to
            // torque.
            const float sphere = 0.4f * mass * 0.25f;  // a ball of radius 0.5
            inertia.setValue(sphere, sphere, sphere);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();

    // After the mass: a zero mass marks Bullet objects static, which a kinematic body must not be.
    int flags =
        rigid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.solids.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);

    // Bullet takes damping as the share of speed lost per second: 0.5 halves it in a second, while
    // a drag of 1 or more stops the body within a step.
    rigid.setDamping(ScalarMath::Clamp01(body.drag_), ScalarMath::Clamp01(body.angularDrag_));
    const bool gravityOn = body.useGravity_ && !kinematic;
    // Without this flag, adding the body to the world would overwrite its zero gravity with the
    // world's.
    int bodyFlags = rigid.getFlags();
    bodyFlags = gravityOn ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY) : (bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    rigid.setFlags(bodyFlags);
    rigid.setGravity(gravityOn ? ToBt(s.gravity) : btVector3(0, 0, 0));

    if (body.continuous_ && shape != r.empty.get()) {
        btVector3 low;
        btVector3 high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 extent = high - low;
        // Scales continuous detection to the thinnest side: bounds of 1 by 0.2 by 1 give a
        // threshold of 0.1 and a swept radius of 0.08.
        const float smallest = extent[extent.minAxis()];
        rigid.setCcdMotionThreshold(smallest * 0.5f);
        rigid.setCcdSweptSphereRadius(smallest * 0.4f);
    } else {
        // Zero turns continuous detection off in Bullet, whatever swept radius was set earlier.
        rigid.setCcdMotionThreshold(0.0f);
    }

    rigid.setUserIndex2(PackFilter(r.layer, false, mobility, true));
    s.world.addRigidBody(&rigid, -1, -1);
    if (kinematic) {
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A reinstalled body wakes with its idle time reset, so it reacts to its new shape or
        // settings before it can fall asleep again.
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0.0f);
    }

    // A body that switched between kinematic and dynamic takes its triggers along. Those already
    // matching are skipped, so an ordinary reinstall keeps their pairs.
    for (std::uint32_t t : r.triggers) {
        ColliderRecord& c = s.colliders[t];
        if (c.mobility == mobility || !c.object) continue;
        c.mobility = mobility;
        c.object->setUserIndex2(PackFilter(c.layer, c.trigger, c.mobility, false));
        ReaddObject(s, t);
    }
}

void PhysicsBridge::ReinstallBody(PhysicsState& s, std::uint32_t index, bool remakeShapes) {
    BodyRecord& r = s.bodies[index];
    // A null handle means the body is not in the world, so this also works for one that was never
    // added.
    if (r.rigid->getBroadphaseHandle()) s.world.removeRigidBody(r.rigid.get());
    if (remakeShapes) {
        // The solids' shapes are about to be rebuilt in place, so neither the Bullet body nor a
        // compound may still refer to them.
        r.rigid->setCollisionShape(r.empty.get());
        r.compound.reset();
        for (std::uint32_t solid : r.solids) {
            ColliderRecord& c = s.colliders[solid];
            const Collider& collider = *c.collider.Get();
            // The raw scale is recorded, and the result of UsableScale goes into the shape alone.
            // SyncBody compares raw scales exactly, so a stored adjusted value could trigger a
            // rebuild at each sync.
            c.synced.scale = ReadPose(collider.transform()).scale;
            collider.MakeShape(UsableScale(c.synced.scale), c.shape);
        }
    }
    InstallBody(s, index);
}

// Does more than refresh the broadphase: settings are read again from the component and a sleeping
// dynamic body wakes.
void PhysicsBridge::ReaddBody(PhysicsState& s, std::uint32_t index) { ReinstallBody(s, index, false); }

btRigidBody* PhysicsBridge::BulletBody(PhysicsState& s, const RigidBody& body) {
    return body.inWorld() ? s.bodies[body.physicsIndex_].rigid.get() : nullptr;
}

bool PhysicsBridge::SolidsMoved(const PhysicsState& s, const BodyRecord& body) {
    if (!body.compound) return false;  // no solid on another object
    for (std::uint32_t solid : body.solids) {
        const ColliderRecord& c = s.colliders[solid];
        const Collider* collider = c.collider.Get();
        if (collider && collider->transform().worldVersion() != c.syncedVersion) return true;
    }
    return false;
}

// Pushes a body's outside changes into Bullet, from the cheapest case to the dearest: nothing, a
// new placement, moved children, a full reinstall.
void PhysicsBridge::SyncBody(PhysicsState& s, std::uint32_t index) {
    BodyRecord& r = s.bodies[index];
    RigidBody* body = r.body.Get();
    if (!body) return;
    const Transform& t = body->transform();
    const std::uint32_t version = t.worldVersion();
    if (version == r.syncedVersion && body->gameObject().layer() == r.layer && !SolidsMoved(s, r)) {
        // Refreshed even when nothing moved, since velocity changes without touching the
        // transform. Contact events report this value for dynamic bodies, because after the step
        // the solver has already altered the velocity.
        if (!body->isKinematic()) r.preStepVelocity = FromBt(r.rigid->getLinearVelocity());
        return;
    }
    // Recorded before the finite check, so a bad pose is not read again until the transform
    // changes.
    r.syncedVersion = version;
    const ObjectId parent = ParentId(t);
    if (!(parent == r.parent)) {
        r.parent = parent;
        r.depth = Depth(t);
        // A new parent changes the depth that WriteBack sorts by.
        s.writeOrderDirty = true;
    }
    const SyncedPose pose = ReadPose(t);
    if (!IsFinite(pose)) {
        ReportBadPose(body->name(), r.reportedBadPose);
        return;
    }
    r.reportedBadPose = false;
    btRigidBody& rigid = *r.rigid;
    if (!SamePlace(pose, r.synced)) {
        const btTransform placed = ToBt(pose.position, pose.rotation);
        rigid.setWorldTransform(placed);
        // A dynamic body moved by hand is teleported; a kinematic one moves, and Bullet takes its
        // velocity from the change over the step.
        if (!body->isKinematic()) {
            rigid.setInterpolationWorldTransform(placed);
            // Forces a sleeping body awake; otherwise it could hang in the air at its new place.
            rigid.activate(true);
        }
        // Refits the bounds at once, so the broadphase does not keep the body at its old place.
        s.world.updateSingleAabb(&rigid);
        r.synced.position = pose.position;
        r.synced.rotation = pose.rotation;
    }
    const int layer = body->gameObject().layer();
    const bool rescaled = !pose.scale.ExactlyEquals(r.synced.scale);
    if (rescaled || layer != r.layer) {
        r.layer = layer;
        r.synced.scale = pose.scale;
        // Layer and scale are stored first because InstallBody packs the one and ChildTransform
        // uses the other. Shapes are remade for a new scale but kept for a new layer.
        ReinstallBody(s, index, rescaled);
    } else if (r.compound) {
        // Solids on child objects may have moved inside the body.
        const int count = static_cast<int>(r.solids.size());
        for (int k = 0; k < count; ++k) {
            ColliderRecord& c = s.colliders[r.solids[static_cast<std::size_t>(k)]];
            const Collider* collider = c.collider.Get();
            if (!collider) continue;
            c.syncedVersion = collider->transform().worldVersion();
            // A solid on the body's own object cannot shift within the body.
            if (&collider->gameObject() == &body->gameObject()) continue;
            if (!collider->transform().lossyScale().ExactlyEquals(c.synced.scale)) {
                // The reinstall replaces the compound and refreshes every solid, so the rest of
                // this loop has nothing left to do.
                ReinstallBody(s, index, true);
                break;
            }
            const btTransform child = ChildTransform(r, c);
            // A solid's version also changes when the whole body moves; its place inside the body
            // may still be the same.
            if (child == c.childTransform) continue;
            c.childTransform = child;
            r.compound->updateChildTransform(k, child, true);
            s.world.updateSingleAabb(&rigid);
        }
    }
    if (!body->isKinematic()) r.preStepVelocity = FromBt(rigid.getLinearVelocity());
}

// Serves statics, movers and triggers, including triggers that belong to a body.
void PhysicsBridge::SyncStandalone(PhysicsState& s, std::uint32_t index) {
    ColliderRecord& r = s.colliders[index];
    Collider* c = r.collider.Get();
    if (!c) return;
    const Transform& t = c->transform();
    const std::uint32_t version = t.worldVersion();
    if (version == r.syncedVersion && c->gameObject().layer() == r.layer) return;
    r.syncedVersion = version;
    const SyncedPose pose = ReadPose(t);
    if (!IsFinite(pose)) {
        ReportBadPose(c->name(), r.reportedBadPose);
        return;
    }
    r.reportedBadPose = false;
    // A new parent may put the collider under a different body. Movers do not join bodies, so
    // reparenting alone does not rebuild them.
    const bool reparented = r.kind != ColliderKind::Mover && !(ParentId(t) == r.parent);
    if (reparented || c->gameObject().layer() != r.layer || !pose.scale.ExactlyEquals(r.synced.scale)) {
        // Rebuilt from scratch: it may now belong to a body, or need a new shape or filter.
        DetachCollider(s, index);
        // Has to follow the detach, which needs the old body slot and trigger flag that attaching
        // overwrites.
        AttachCollider(s, index);
        return;
    }
    if (SamePlace(pose, r.synced)) return;
    r.synced.position = pose.position;
    r.synced.rotation = pose.rotation;
    r.object->setWorldTransform(ShapeTransform(*c, pose));
    s.world.updateSingleAabb(r.object.get());
    if (r.mobility == Mobility::Static) WakeStatic(s, index);
}

void PhysicsBridge::WriteBack(PhysicsState& s) {
    if (s.writeOrderDirty) {
        s.writeOrder.clear();
        for (std::uint32_t i = 0; i < s.bodies.size(); ++i)
            if (s.bodies[i].inUse) s.writeOrder.push_back(i);
        // Parents first, so that a parent's move does not undo its children's poses; slot order within a depth.
        // (A plain sort on both keys: a stable sort would take a buffer from the heap.)
        std::sort(s.writeOrder.begin(), s.writeOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
            // Slots 0, 1 and 2 at depths 1, 0 and 1 are written in the order 1, 0, 2.
            const int da = s.bodies[a].depth, db = s.bodies[b].depth;
            return da != db ? da < db : a < b;
        });
        s.writeOrderDirty = false;
    }
    for (std::uint32_t index : s.writeOrder) {
        BodyRecord& r = s.bodies[index];
        RigidBody* body = r.inUse ? r.body.Get() : nullptr;
        // A sleeping body has not moved, and a kinematic one is driven by its transform, so
        // neither is written. The slot may also have been released since the order was built.
        if (!body || body->isKinematic() || !r.rigid->isActive()) continue;
        const btTransform& placed = r.rigid->getWorldTransform();
        const Vector3 position = FromBt(placed.getOrigin());
        const Quaternion rotation = FromBt(placed.getRotation());
        if (!engine::IsFinite(position) || !FiniteRotation(rotation)) {
            // The solver blew up: put the body back where it was, at rest.
            ReportBadPose(body->name(), r.reportedBadPose);
            const btTransform back = ToBt(r.synced.position, r.synced.rotation);
            r.rigid->setWorldTransform(back);
            r.rigid->setInterpolationWorldTransform(back);
            r.rigid->setLinearVelocity(btVector3(0, 0, 0));
            r.rigid->setAngularVelocity(btVector3(0, 0, 0));
            // The transform was not touched, so it keeps its last finite pose.
            continue;
        }
        Transform& t = body->transform();
        t.SetPositionAndRotation(position, rotation);
        // Read back instead of reusing the values just set: passing through a parent's space can
        // round them, and the exact comparison in SyncBody would take the difference for an edit.
        r.synced.position = t.position();
        r.synced.rotation = t.rotation();
        // Bullet already has this pose, and its solids on other objects moved with it: none of them is pushed
        // back at the next sync unless something else moves them first.
        r.syncedVersion = t.worldVersion();
        if (r.compound)
            for (std::uint32_t solid : r.solids)
                if (const Collider* collider = s.colliders[solid].collider.Get())
                    s.colliders[solid].syncedVersion = collider->transform().worldVersion();
    }
}

// Turns a Bullet object into a collider slot. Standalone objects and movers carry the slot
// themselves; a body needs the child number to choose among its solids.
std::int32_t PhysicsBridge::ColliderAt(const PhysicsState& s, const btCollisionObject& object, int child) {
    const int filter = object.getUserIndex2();
    const int index = object.getUserIndex();
    if (!FilterIsBody(filter)) return index;
    const BodyRecord& b = s.bodies[static_cast<std::size_t>(index)];
    // A lone solid is the answer whatever the child number, so callers may pass -1 for it. With
    // several solids, or none, -1 yields kNoRecord.
    if (b.solids.size() == 1) return static_cast<std::int32_t>(b.solids[0]);
    if (child < 0 || child >= static_cast<int>(b.solids.size())) return kNoRecord;
    return static_cast<std::int32_t>(b.solids[static_cast<std::size_t>(child)]);
}

}  // namespace engine
