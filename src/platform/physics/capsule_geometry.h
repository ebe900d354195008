#pragma once

#include "platform/math/vector3.h"

namespace engine {

// A capsule in world space: the segment between the centres of its round ends, and its radius.
struct CapsuleGeometry {
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
    // Distance from the capsule's centre to each end's centre.
    float halfCore = 0.0f;

    // The segment point nearest to `point`.
    Vector3 NearestOnCore(const Vector3& point) const;
    // The point of the capsule nearest to `point`; `point` itself when inside.
    Vector3 ClosestPoint(const Vector3& point) const;

    // A capsule of full `height` along the unit `axis` through `centre`.
    static CapsuleGeometry Make(const Vector3& centre, const Vector3& axis, float radius, float height);
    // The radius `r` and full height `h` of a capsule along axis `direction` (0 = x, 1 = y, 2 = z) at an
    // absolute world `scale`: the radius scales with the larger of the two cross axes, the height with
    // the capsule's own axis; neither goes below the smallest extent.
    static void ScaledDimensions(int direction, float radius, float height, const Vector3& scale, float& r, float& h);
};

}  // namespace engine
