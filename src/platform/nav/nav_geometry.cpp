#include "platform/nav/nav_geometry.h"

namespace engine {

void NavGeometry::AddGroundPlane(Vector3 center, Vector2 size, Quaternion rotation) {
    const Vector3 x = rotation * Vector3{size.x * 0.5f, 0.0f, 0.0f};
    const Vector3 z = rotation * Vector3{0.0f, 0.0f, size.y * 0.5f};
    const Vector3 a = center - x - z, b = center + x - z, c = center + x + z, d = center - x + z;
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

bool NavGeometry::empty() const {
    return groundBoxes.empty() && groundTriangles.empty() && obstacleBoxes.empty() && obstacleCylinders.empty() &&
           obstacleTriangles.empty();
}

}  // namespace engine
