/*
 * Builds, clears and compares the lists of shapes a scan works from. A comparison stops at the
 * first list that differs in length or bytes.
 */
#include "platform/nav/nav_geometry.h"

#include <cstring>
#include <type_traits>

namespace engine {

void NavGeometry::AddGroundPlane(Vector3 center, Vector2 size, Quaternion rotation) {
    const Vector3 x = rotation * Vector3{size.x * 0.5f, 0.0f, 0.0f};
    const Vector3 z = rotation * Vector3{0.0f, 0.0f, size.y * 0.5f};
    const Vector3 a = center - x - z, b = center + x - z, c = center + x + z, d = center - x + z;
    // Both triangles wind so that, for a positive size, the normal points along the plane's own
    // up, and they share the diagonal from a to c.
    groundTriangles.push_back({a, c, b});
    groundTriangles.push_back({a, d, c});
}

void NavGeometry::Clear() {
    groundBoxes.clear();
    groundTriangles.clear();
    obstacleBoxes.clear();
    obstacleCylinders.clear();
    obstacleTriangles.clear();
}

namespace {

template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    static_assert(std::is_trivially_copyable_v<T>);  // floats only, no padding: equal shapes are equal bytes
    // Bytes, not values: 0 and -0 count as different. Empty lists skip memcmp, whose pointers must
    // not be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool NavGeometry::SameAs(const NavGeometry& other) const {
    return SameBits(groundBoxes, other.groundBoxes) && SameBits(groundTriangles, other.groundTriangles) &&
           SameBits(obstacleBoxes, other.obstacleBoxes) && SameBits(obstacleCylinders, other.obstacleCylinders) &&
           SameBits(obstacleTriangles, other.obstacleTriangles);
}

bool NavGeometry::empty() const {
    return groundBoxes.empty() && groundTriangles.empty() && obstacleBoxes.empty() && obstacleCylinders.empty() &&
           obstacleTriangles.empty();
}

}  // namespace engine
