// Membership, syncing and stepping of the physics world. Contacts are in physics_contacts.cpp, queries in
// physics_queries.cpp, joints in physics_joints.cpp and the character mover's motion in character_motion.cpp.
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_memory.h"
#include "platform/physics/bullet_reuse.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_state.h"

namespace engine {

bool PairFilter::Wants(const btCollisionObject& a, const btCollisionObject& b, const LayerMatrix& layers) {
    const int group = a.getUserIndex3();
    if (group != 0 && group == b.getUserIndex3()) return false;
    const int fa = a.getUserIndex2();
    const int fb = b.getUserIndex2();
    if (!layers.Collides(FilterLayer(fa), FilterLayer(fb))) return false;
    const Mobility ma = FilterMobility(fa);
    const Mobility mb = FilterMobility(fb);
    if (ma == Mobility::Dynamic || mb == Mobility::Dynamic) return true;
    // Neither side is simulated: only a trigger entered by a kinematic body or a mover can give a contact.
    const bool trigger = FilterTrigger(fa) || FilterTrigger(fb);
    const bool moving = ma != Mobility::Static || mb != Mobility::Static;
    return trigger && moving;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    return Wants(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                 *static_cast<const btCollisionObject*>(proxy1->m_clientObject), layers_);
}

PhysicsState::PhysicsState() {
    BulletMemory::Install();
    world.setGravity(ToBt(gravity));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Sleeping and static objects keep their boxes; moved ones are updated where they are moved.
    world.setForceUpdateAllAabbs(false);
}

PhysicsState::~PhysicsState() {
    for (auto& j : joints)
        if (j.constraint) world.removeConstraint(j.constraint.get());
    for (auto& b : bodies)
        if (b.rigid && b.rigid->getBroadphaseHandle()) world.removeRigidBody(b.rigid.get());
    for (auto& c : colliders)
        if (c.object && c.object->getBroadphaseHandle()) world.removeCollisionObject(c.object.get());
    world.getPairCache()->setOverlapFilterCallback(nullptr);
}

PhysicsWorld::PhysicsWorld(EngineContext& context) : context_(context), state_(std::make_unique<PhysicsState>()) {
    context_.AddPhaseHandler(FramePhase::Simulation, [this] { Step(context_.time().fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The scene is gone before services are; this only unhooks anything left over.
    for (auto& c : state_->colliders)
        if (Collider* collider = c.collider.Get()) collider->physicsIndex_ = Collider::kNotInWorld;
    for (auto& b : state_->bodies)
        if (RigidBody* body = b.body.Get()) body->physicsIndex_ = RigidBody::kNotInWorld;
    for (auto& j : state_->joints)
        if (Joint* joint = j.joint.Get()) joint->physicsIndex_ = Joint::kNotInWorld;
}

Vector3 PhysicsWorld::gravity() const { return state_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!IsFinite(gravity)) {
        Debug::LogError("physics: gravity " + FormatVector(gravity) + " is not finite; ignored");
        return;
    }
    PhysicsState& s = *state_;
    s.gravity = gravity;
    s.world.setGravity(ToBt(gravity));
    // Bullet only updates awake bodies; sleeping ones get it too.
    for (auto& b : s.bodies) {
        RigidBody* body = b.body.Get();
        if (!b.inUse || !body || body->isKinematic() || !body->useGravity()) continue;
        b.rigid->setGravity(ToBt(gravity));
        b.rigid->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsState& s = *state_;
    if (!LayerMatrix::Valid(a) || !LayerMatrix::Valid(b)) {
        Debug::LogError("physics: layers " + std::to_string(a) + " and " + std::to_string(b) +
                        " must both be within 0..31");
        return;
    }
    if (s.layers.Collides(a, b) == !ignore) return;
    s.layers.SetCollides(a, b, !ignore);
    // Re-adding every object makes the broadphase judge its pairs again.
    for (std::uint32_t i = 0; i < s.bodies.size(); ++i)
        if (s.bodies[i].inUse) PhysicsBridge::ReaddBody(s, i);
    for (std::uint32_t i = 0; i < s.colliders.size(); ++i)
        if (s.colliders[i].inUse && s.colliders[i].object) PhysicsBridge::ReaddObject(s, i);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !state_->layers.Collides(a, b); }

const LayerMatrix& PhysicsWorld::layers() const { return state_->layers; }

std::size_t PhysicsWorld::colliderCount() const { return state_->colliders.size() - state_->freeColliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return state_->bodies.size() - state_->freeBodies.size(); }
std::size_t PhysicsWorld::jointCount() const { return state_->joints.size() - state_->freeJoints.size(); }

void PhysicsWorld::Reserve(std::size_t bodies, std::size_t colliders, std::size_t joints) {
    PhysicsState& s = *state_;
    ReserveSlots(s.bodies, s.freeBodies, bodies);
    ReserveSlots(s.colliders, s.freeColliders, colliders);
    ReserveSlots(s.joints, s.freeJoints, joints);
    // The reserved slots get the Bullet objects their first users rebuild in place: a body with its empty
    // shape, a joint's constraint.
    for (const std::uint32_t index : s.freeBodies) {
        BodyRecord& r = s.bodies[index];
        if (r.rigid) continue;
        if (!r.empty) r.empty = std::make_unique<btEmptyShape>();
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, r.empty.get(), btVector3(0, 0, 0));
        r.rigid = std::make_unique<btRigidBody>(info);
    }
    for (const std::uint32_t index : s.freeJoints) {
        JointRecord& r = s.joints[index];
        if (!r.spare)
            r.spare =
                std::make_unique<btConeTwistConstraint>(btTypedConstraint::getFixedBody(), btTransform::getIdentity());
    }
    // A joint lists itself on both its bodies, in arrays from Bullet's allocator that a rebuilt body makes anew:
    // their blocks wait in its free lists, made as those arrays make them (a bone between joints holds more).
    if (joints > s.constraintListRoom) {
        std::vector<btAlignedObjectArray<btTypedConstraint*>> lists(4 * joints);
        for (std::size_t i = 0; i < lists.size(); ++i) {
            const int refs = i < 2 * joints ? 1 : i < 3 * joints ? 2 : 4;
            for (int k = 0; k < refs; ++k) lists[i].push_back(nullptr);
        }
        s.constraintListRoom = joints;
    }
    s.writeOrder.reserve(bodies);
    s.awakeStatics.reserve(colliders);
    constexpr std::size_t kContactsPerBody = 4;
    // The broadphase's pairs (boxes that overlap, touching or not) at two a body; the manifolds and the pairs
    // read after a step, which touch, at one a body (a heap of pieces gives fewer).
    constexpr std::size_t kPairsPerBody = 2;
    constexpr std::size_t kRowsPerJoint = 6;  // a joint locks at most the six degrees of freedom
    const auto count = [](std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 24)); };
    s.solver.Reserve(count(bodies), count(bodies * kContactsPerBody), count(joints), count(joints * kRowsPerJoint));
    // Bullet's own lists: its objects (a body, or a collider of its own), pairs, manifolds and constraints.
    s.world.Reserve(count(bodies + colliders), count(bodies), count(joints));
    s.pairs.Reserve(count(bodies * kPairsPerBody));
    s.dispatcher.Reserve(count(bodies));
    // The island finder sizes its list to the objects in the world at each step; grown once here, it keeps it.
    btUnionFind& islands = s.world.getSimulationIslandManager()->getUnionFind();
    if (islands.getNumElements() < count(colliders)) islands.allocate(count(colliders));
    // The contacts read after each step, and the queries' lists.
    s.sightings.reserve(bodies);
    s.touching.reserve(bodies);
    s.touchingNext.reserve(bodies);
    s.began.reserve(bodies);
    s.events.reserve(bodies);
    s.queryObjects.reserve(colliders);
    s.queryHits.reserve(colliders);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.inWorld()) return;
    PhysicsState& s = *state_;
    const std::uint32_t index = TakeSlot(s.colliders, s.freeColliders);
    ColliderRecord& r = s.colliders[index];
    r.collider = Handle<Collider>(collider);
    r.kind = collider.kind();
    r.serial = s.nextSerial++;
    collider.physicsIndex_ = index;
    PhysicsBridge::AttachCollider(s, index);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.inWorld()) return;
    PhysicsState& s = *state_;
    const std::uint32_t index = collider.physicsIndex_;
    PhysicsBridge::DetachCollider(s, index);
    // Its contacts end with it: back in the world, even before the next step, it enters afresh.
    const ObjectId id = collider.id();
    std::erase_if(s.touching, [&](const PairKey& key) { return key.a == id || key.b == id; });
    ReleaseSlot(s.colliders, s.freeColliders, index);
    collider.physicsIndex_ = Collider::kNotInWorld;
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (!collider.inWorld()) return;
    PhysicsBridge::DetachCollider(*state_, collider.physicsIndex_);
    PhysicsBridge::AttachCollider(*state_, collider.physicsIndex_);
}

RigidBody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    if (!collider.inWorld()) return nullptr;
    const ColliderRecord& r = state_->colliders[collider.physicsIndex_];
    return r.body == kNoRecord ? nullptr : state_->bodies[static_cast<std::size_t>(r.body)].body.Get();
}

void PhysicsWorld::AddBody(RigidBody& body) {
    if (body.inWorld()) return;
    PhysicsState& s = *state_;
    const std::uint32_t index = TakeSlot(s.bodies, s.freeBodies);
    BodyRecord& r = s.bodies[index];
    r.body = Handle<RigidBody>(body);
    r.serial = s.nextSerial++;
    body.physicsIndex_ = index;
    s.writeOrderDirty = true;

    const Transform& t = body.transform();
    r.parent = PhysicsBridge::ParentId(t);
    r.depth = PhysicsBridge::Depth(t);
    r.layer = body.gameObject().layer();
    r.synced = PhysicsBridge::ReadUsablePose(t, body.name(), r.reportedBadPose);
    r.syncedVersion = t.worldVersion();
    // The slot's Bullet body and empty shape, if it had them, are reused: the body is rebuilt afresh.
    if (!r.empty) r.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(body.mass_, nullptr, r.empty.get(), btVector3(0, 0, 0));
    Rebuild<btRigidBody>(r.rigid, info);
    r.rigid->setUserIndex(static_cast<int>(index));
    r.rigid->setUserIndex3(static_cast<int>(index) + 1);
    const btTransform placed = ToBt(r.synced.position, r.synced.rotation);
    r.rigid->setWorldTransform(placed);
    r.rigid->setInterpolationWorldTransform(placed);
    PhysicsBridge::InstallBody(s, index);
    if (!body.kinematic_) {
        r.rigid->setLinearVelocity(ToBt(body.velocity_));
        r.rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    }

    // Colliders already in the world below this body now move with it.
    std::vector<Collider*>& below = s.collidersBelow;
    below.clear();
    body.gameObject().GetComponentsInChildren(below);
    for (Collider* c : below) {
        if (!c->inWorld() || c->kind() == ColliderKind::Mover) continue;
        if (s.colliders[c->physicsIndex_].body == static_cast<std::int32_t>(index)) continue;
        if (PhysicsBridge::FindLiveBody(*c) != &body) continue;
        PhysicsBridge::DetachCollider(s, c->physicsIndex_);
        PhysicsBridge::AttachCollider(s, c->physicsIndex_);
    }
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
    if (!body.inWorld()) return;
    PhysicsState& s = *state_;
    const std::uint32_t index = body.physicsIndex_;
    PhysicsBridge::DisconnectJointsOf(s, index);
    BodyRecord& r = s.bodies[index];
    s.world.removeRigidBody(r.rigid.get());
    // The body is kept for the slot's next user; it lets go of shapes that may change or go meanwhile.
    r.rigid->setCollisionShape(r.empty.get());
    // A body that comes back (a pooled object shown again) starts at rest.
    body.velocity_ = Vector3::zero;
    body.angularVelocity_ = Vector3::zero;

    std::vector<std::uint32_t>& attached = s.released;
    attached.assign(r.solids.begin(), r.solids.end());
    for (std::uint32_t t : r.triggers) {
        ColliderRecord& c = s.colliders[t];
        if (c.object) {
            s.world.removeCollisionObject(c.object.get());
            c.spareObject = std::move(c.object);
        }
        attached.push_back(t);
    }
    for (std::uint32_t c : attached) s.colliders[c].body = kNoRecord;
    ReleaseSlot(s.bodies, s.freeBodies, index);
    s.writeOrderDirty = true;
    body.physicsIndex_ = RigidBody::kNotInWorld;

    // Its colliders stay in the world, now with the next body up or as static colliders.
    for (std::uint32_t c : attached)
        if (s.colliders[c].inUse) PhysicsBridge::AttachCollider(s, c);
}

void PhysicsWorld::RefreshBody(RigidBody& body) {
    if (!body.inWorld()) return;
    PhysicsBridge::ReinstallBody(*state_, body.physicsIndex_, false);
}

void PhysicsWorld::SyncTransforms() {
    PhysicsState& s = *state_;
    PhysicsBridge::ConnectPendingJoints(s);
    for (std::uint32_t i = 0; i < s.bodies.size(); ++i)
        if (s.bodies[i].inUse) PhysicsBridge::SyncBody(s, i);
    for (std::uint32_t i = 0; i < s.colliders.size(); ++i)
        if (s.colliders[i].inUse && s.colliders[i].object) PhysicsBridge::SyncStandalone(s, i);
}

void PhysicsWorld::Step(float seconds) {
    PhysicsState& s = *state_;
    if (s.stepping || s.delivering) {
        Debug::LogWarning("physics: a step was asked for inside a step or its contact callbacks; ignored");
        return;
    }
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    s.stepping = true;
    SyncTransforms();
    s.world.stepSimulation(seconds, 0, seconds);
    PhysicsBridge::SleepAwakeStatics(s);
    PhysicsBridge::WriteBack(s);
    CollectContacts();
    s.stepping = false;
    DeliverContacts();
}

}  // namespace engine
