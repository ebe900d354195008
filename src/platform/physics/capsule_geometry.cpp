/*
 * Finds nearest points on a capsule by reducing it to a core segment and a radius.
 * ScaledDimensions turns authored sizes into world sizes, Make turns such sizes into the segment's
 * ends, and ClosestPoint measures from that segment.
 */
#include "platform/physics/capsule_geometry.h"

#include "platform/math/scalar_math.h"
#include "platform/physics/physics_limits.h"

namespace engine {

Vector3 CapsuleGeometry::NearestOnCore(const Vector3& point) const {
    const Vector3 segment = b - a;
    const float lengthSq = segment.SqrMagnitude();
    // A height of at most twice the radius puts both ends at one point; returning here avoids
    // dividing by zero.
    if (lengthSq <= 0.0f) return a;
    const float t = ScalarMath::Clamp01(Vector3::Dot(point - a, segment) / lengthSq);
    return a + segment * t;
}

Vector3 CapsuleGeometry::ClosestPoint(const Vector3& point) const {
    const Vector3 core = NearestOnCore(point);
    const Vector3 offset = point - core;
    const float distance = offset.Magnitude();
    if (distance <= radius) return point;
    return core + offset * (radius / distance);
}

CapsuleGeometry CapsuleGeometry::Make(const Vector3& centre, const Vector3& axis, float radius, float height) {
    CapsuleGeometry g;
    g.radius = radius;
    // Radius 0.5 and height 2 give 0.5; with height 0.6 the result would be -0.2 and is raised to
    // 0, a sphere.
    g.halfCore = ScalarMath::Max(0.0f, height * 0.5f - radius);
    g.a = centre - axis * g.halfCore;
    g.b = centre + axis * g.halfCore;
    return g;
}

void CapsuleGeometry::ScaledDimensions(int direction, float radius, float height, const Vector3& scale, float& r,
                                       float& h) {
    const float along = scale[direction];
    const float across = ScalarMath::Max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    r = ScalarMath::Max(kMinShapeExtent, radius * across);
    h = ScalarMath::Max(kMinShapeExtent, height * along);
}

}  // namespace engine
