#pragma once

#include "platform/core/handle.h"
#include "platform/math/vector3.h"

namespace engine {

class Collider;

// The nearest collider a ray met.
struct RaycastHit {
    Handle<Collider> hitCollider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    // The collider hit, null once it was destroyed.
    Collider* collider() const;
};

}  // namespace engine
