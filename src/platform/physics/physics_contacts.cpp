// Contacts: after each step the manifolds are read into pairs of colliders; pairs that began touching in
// the step become events, delivered once the step is over.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

// A pair begins touching when a point of its manifold is this close or overlapping; it stays touching
// while its manifold keeps any point, so a resting contact does not flicker in and out.
constexpr float kBeginDistance = 0.001f;

// A point begins a touch when it is close enough, or when the solver pushed on it in the step: a fast body that
// grazes an edge is turned away within the step and may already be apart when the step ends.
bool Begins(const btManifoldPoint& point) {
    return point.getDistance() <= kBeginDistance || point.getAppliedImpulse() > 0.0f;
}

bool IsCompoundObject(const PhysicsState& s, const btCollisionObject& object) {
    return FilterIsBody(object.getUserIndex2()) &&
           s.bodies[static_cast<std::size_t>(object.getUserIndex())].solids.size() > 1;
}

void AddSighting(PhysicsState& s, std::int32_t a, std::int32_t b, int manifold, bool begins, std::uint32_t& order) {
    if (a == kNoRecord || b == kNoRecord || a == b) return;
    const ObjectId ida = s.colliders[static_cast<std::size_t>(a)].collider.id();
    const ObjectId idb = s.colliders[static_cast<std::size_t>(b)].collider.id();
    PairSighting sighting;
    sighting.key = PairKey{ida, idb} < PairKey{idb, ida} ? PairKey{ida, idb} : PairKey{idb, ida};
    sighting.order = order++;
    sighting.colliderA = static_cast<std::uint32_t>(a);
    sighting.colliderB = static_cast<std::uint32_t>(b);
    sighting.manifold = manifold;
    sighting.begins = begins;
    s.sightings.push_back(sighting);
}

Vector3 VelocityOf(const PhysicsState& s, const ColliderRecord& r) {
    if (r.body == kNoRecord) return Vector3::zero;
    const BodyRecord& b = s.bodies[static_cast<std::size_t>(r.body)];
    if (r.mobility == Mobility::Dynamic) return b.preStepVelocity;
    return FromBt(b.rigid->getLinearVelocity());
}

Handle<RigidBody> BodyOf(const PhysicsState& s, const ColliderRecord& r) {
    return r.body == kNoRecord ? Handle<RigidBody>() : s.bodies[static_cast<std::size_t>(r.body)].body;
}

// Every behaviour of the collider's object, and of the object of the body it moves with.
void GatherReceivers(PhysicsState& s, const Collider& collider, const Handle<RigidBody>& body) {
    s.receivers.clear();
    const GameObject& own = collider.gameObject();
    for (const auto& c : own.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) s.receivers.emplace_back(b);
    if (RigidBody* rb = body.Get(); rb && &rb->gameObject() != &own) {
        for (const auto& c : rb->gameObject().components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) s.receivers.emplace_back(b);
    }
}

// Calls `hook(behaviour, other)` for each enabled receiver of `self`, while both colliders live.
template <typename Hook>
void Deliver(PhysicsState& s, const Handle<Collider>& self, const Handle<RigidBody>& body,
             const Handle<Collider>& other, const Hook& hook) {
    const Collider* receiver = self.Get();
    if (!receiver || !other.Get()) return;
    GatherReceivers(s, *receiver, body);
    for (const auto& h : s.receivers) {
        Behaviour* b = h.Get();
        if (!b || !b->isActiveAndEnabled()) continue;
        Collider* o = other.Get();
        if (!o || !self.Get()) break;
        hook(*b, *o);
    }
}

void DeliverTrigger(PhysicsState& s, const Handle<Collider>& self, const Handle<RigidBody>& body,
                    const Handle<Collider>& other) {
    Deliver(s, self, body, other, [](Behaviour& b, Collider& o) { BehaviourHooks::TriggerEnter(b, o); });
}

void DeliverCollision(PhysicsState& s, const Handle<RigidBody>& body, const Collision& collision) {
    Deliver(s, collision.thisCollider, body, collision.otherCollider,
            [&](Behaviour& b, Collider&) { BehaviourHooks::CollisionEnter(b, collision); });
}

}  // namespace

void PhysicsWorld::CollectContacts() {
    PhysicsState& s = *state_;
    s.sightings.clear();
    s.began.clear();
    s.events.clear();
    std::uint32_t order = 0;
    const int manifolds = s.dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = s.dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& o0 = *manifold->getBody0();
        const btCollisionObject& o1 = *manifold->getBody1();
        if (!IsCompoundObject(s, o0) && !IsCompoundObject(s, o1)) {
            bool begins = false;
            for (int p = 0; p < points; ++p)
                begins = begins || Begins(manifold->getContactPoint(p));
            AddSighting(s, PhysicsBridge::ColliderAt(s, o0, -1), PhysicsBridge::ColliderAt(s, o1, -1), m, begins,
                        order);
            continue;
        }
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            AddSighting(s, PhysicsBridge::ColliderAt(s, o0, point.m_index0),
                        PhysicsBridge::ColliderAt(s, o1, point.m_index1), m, Begins(point),
                        order);
        }
    }

    std::sort(s.sightings.begin(), s.sightings.end(), [](const PairSighting& x, const PairSighting& y) {
        if (!(x.key == y.key)) return x.key < y.key;
        return x.order < y.order;
    });
    s.touchingNext.clear();
    for (std::size_t i = 0; i < s.sightings.size();) {
        const PairSighting& first = s.sightings[i];
        bool begins = false;
        std::size_t j = i;
        for (; j < s.sightings.size() && s.sightings[j].key == first.key; ++j) begins = begins || s.sightings[j].begins;
        const bool was = std::binary_search(s.touching.begin(), s.touching.end(), first.key);
        if (begins || was) s.touchingNext.push_back(first.key);
        if (begins && !was) s.began.push_back(first);
        i = j;
    }
    s.touching.swap(s.touchingNext);

    // Delivery follows the order in which Bullet met the pairs, not the ids.
    std::sort(s.began.begin(), s.began.end(),
              [](const PairSighting& x, const PairSighting& y) { return x.order < y.order; });
    for (const PairSighting& sighting : s.began) {
        const ColliderRecord& ra = s.colliders[sighting.colliderA];
        const ColliderRecord& rb = s.colliders[sighting.colliderB];
        ContactEvent event;
        event.trigger = ra.trigger || rb.trigger;
        // The rules of who hears what: a trigger needs a body or a mover on one side, a collision a
        // simulated body.
        if (event.trigger ? (ra.mobility == Mobility::Static && rb.mobility == Mobility::Static)
                          : (ra.mobility != Mobility::Dynamic && rb.mobility != Mobility::Dynamic))
            continue;
        event.a = ra.collider;
        event.b = rb.collider;
        event.bodyA = BodyOf(s, ra);
        event.bodyB = BodyOf(s, rb);
        event.velocityA = VelocityOf(s, ra);
        event.velocityB = VelocityOf(s, rb);
        if (!event.trigger) {
            const btPersistentManifold* manifold = s.dispatcher.getManifoldByIndexInternal(sighting.manifold);
            const btCollisionObject& o0 = *manifold->getBody0();
            const btCollisionObject& o1 = *manifold->getBody1();
            for (int p = 0; p < manifold->getNumContacts() && event.contactCount < Collision::kMaxContacts; ++p) {
                const btManifoldPoint& point = manifold->getContactPoint(p);
                if (PhysicsBridge::ColliderAt(s, o0, point.m_index0) != static_cast<std::int32_t>(sighting.colliderA) ||
                    PhysicsBridge::ColliderAt(s, o1, point.m_index1) != static_cast<std::int32_t>(sighting.colliderB))
                    continue;
                ContactPoint& contact = event.contacts[static_cast<std::size_t>(event.contactCount++)];
                contact.point = FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
                contact.normal = FromBt(point.m_normalWorldOnB);
                contact.separation = point.getDistance();
            }
        }
        s.events.push_back(event);
    }
}

void PhysicsWorld::DeliverContacts() {
    PhysicsState& s = *state_;
    s.delivering = true;
    for (std::size_t i = 0; i < s.events.size(); ++i) {
        const ContactEvent event = s.events[i];
        // Earlier callbacks may have disabled, deactivated or destroyed either side.
        const Collider* a = event.a.Get();
        const Collider* b = event.b.Get();
        if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
        if (event.trigger) {
            // The trigger hears first, then what entered it.
            const bool aFirst = a->isTrigger() || !b->isTrigger();
            const ContactEvent& e = event;
            if (aFirst) {
                DeliverTrigger(s, e.a, e.bodyA, e.b);
                DeliverTrigger(s, e.b, e.bodyB, e.a);
            } else {
                DeliverTrigger(s, e.b, e.bodyB, e.a);
                DeliverTrigger(s, e.a, e.bodyA, e.b);
            }
            continue;
        }
        Collision seenByA;
        seenByA.thisCollider = event.a;
        seenByA.otherCollider = event.b;
        seenByA.relativeVelocity = event.velocityB - event.velocityA;
        seenByA.contactCount = event.contactCount;
        seenByA.contacts = event.contacts;
        Collision seenByB = seenByA;
        seenByB.thisCollider = event.b;
        seenByB.otherCollider = event.a;
        seenByB.relativeVelocity = event.velocityA - event.velocityB;
        for (int c = 0; c < seenByB.contactCount; ++c) {
            auto& contact = seenByB.contacts[static_cast<std::size_t>(c)];
            contact.normal = -contact.normal;
        }
        DeliverCollision(s, event.bodyA, seenByA);
        DeliverCollision(s, event.bodyB, seenByB);
    }
    s.delivering = false;
}

}  // namespace engine
