#pragma once

#include <array>

#include "platform/core/handle.h"
#include "platform/physics/contact_point.h"

namespace engine {

class Collider;
class GameObject;
class RigidBody;
class Transform;

// What OnCollisionEnter hears: the other collider of a pair of solid colliders that started touching,
// where they touch and how fast they met. Built for the receiving side; valid during the callback.
struct Collision {
    static constexpr int kMaxContacts = 4;

    Handle<Collider> otherCollider;
    Handle<Collider> thisCollider;
    // The other side's velocity minus this side's, as they were just before the step in which they met.
    Vector3 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint, kMaxContacts> contacts{};

    // The other collider, null once it was destroyed.
    Collider* collider() const;
    // The other collider's object, null once it was destroyed.
    GameObject* gameObject() const;
    Transform* transform() const;
    // The rigid body the other collider belongs to, if any.
    RigidBody* rigidBody() const;
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};

}  // namespace engine
