#pragma once

#include "platform/math/vector3.h"

namespace engine {

// One point where two colliders touch, seen from the collider that receives it.
struct ContactPoint {
    Vector3 point;
    // Unit direction away from the other collider: the way this side is pushed.
    Vector3 normal;
    // Distance between the two surfaces at the point; negative while they overlap.
    float separation = 0.0f;
};

}  // namespace engine
