#pragma once

#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

// The level as the path-finding scan sees it, in world space: surfaces agents walk on and volumes they go around.
struct NavGeometry {
    // A solid box: `center` and `halfExtents` along its own axes, turned by `rotation`.
    struct Box {
        Vector3 center;
        Vector3 halfExtents;
        Quaternion rotation = Quaternion::identity;
    };
    // A solid cylinder along its own y axis, `height` from end to end, centred on `center`.
    struct Cylinder {
        Vector3 center;
        float radius = 0.5f;
        float height = 1.0f;
        Quaternion rotation = Quaternion::identity;
    };
    struct Triangle {
        Vector3 a, b, c;
    };

    // Ground whose faces turned up, slope permitting, are walked on (floors, platforms, ramps as boxes).
    std::vector<Box> groundBoxes;
    // Open ground surfaces (planes, terrain, ramps), walked on from above whichever way they wind.
    std::vector<Triangle> groundTriangles;
    // Volumes agents never enter: walls, fence walls, boxes, barrels.
    std::vector<Box> obstacleBoxes;
    std::vector<Cylinder> obstacleCylinders;
    // Closed obstacle meshes, by their surface triangles.
    std::vector<Triangle> obstacleTriangles;

    // A flat rectangle of ground: `size` along x and z, turned by `rotation`.
    void AddGroundPlane(Vector3 center, Vector2 size, Quaternion rotation = Quaternion::identity);
    void Clear();
    bool empty() const;
    // Whether both hold exactly the same shapes in the same order (bit for bit).
    bool SameAs(const NavGeometry& other) const;
};

}  // namespace engine
