#pragma once

#include <string>
#include <vector>

#include "platform/nav/detour_deleter.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_settings.h"

namespace engine {

// Turns level geometry into a single-tile Detour navigation mesh with Recast. Keeps its triangle buffers
// between builds.
class NavMeshBuilder {
public:
    // The mesh, or null when nothing is walkable or a build step failed; then `problem` says why.
    NavMeshPtr Build(const NavGeometry& geometry, const NavSettings& settings, std::string& problem);

    // Polygons of the last mesh built.
    int polygonCount() const { return polygonCount_; }
    // Shapes of the last build left out because a number in them was not finite.
    int skippedShapes() const { return skipped_; }

private:
    // A solid volume, filled column by column from its bottom to its top, so that no floor is left inside it.
    struct Solid {
        Vector3 center;
        Vector3 halfExtents;  // a cylinder: radius, half height, radius
        Quaternion rotation;
        bool cylinder;
        bool walkableTop;
    };

    void Clear();
    int AddVertex(Vector3 v);
    void AddTriangle(int a, int b, int c, bool walkable);
    void AddGroundBox(const NavGeometry::Box& box, float minWalkableUp);
    void AddObstacleBox(const NavGeometry::Box& box);
    void AddCylinder(const NavGeometry::Cylinder& cylinder);
    void AddSurface(const NavGeometry::Triangle& triangle, bool ground, float minWalkableUp);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<unsigned char> areas_;
    // Ground first, then obstacles: Recast lets a span added below an existing one make the merged span walkable.
    std::vector<Solid> solids_;
    int groundTriangles_ = 0;
    int groundSolids_ = 0;
    int polygonCount_ = 0;
    int skipped_ = 0;
};

}  // namespace engine
