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

private:
    // Volumes whose inside is filled column by column, so tall obstacles leave no walkable floor within.
    struct Solid {
        Vector3 center;
        Vector3 halfExtents;  // a cylinder: radius, half height, radius
        Quaternion rotation;
        bool cylinder;
    };

    void Clear();
    int AddVertex(Vector3 v);
    void AddTriangle(int a, int b, int c, bool walkable);
    void AddBox(const NavGeometry::Box& box, bool ground, float minWalkableUp);
    void AddCylinder(const NavGeometry::Cylinder& cylinder);
    void AddSurface(const NavGeometry::Triangle& triangle, bool ground, float minWalkableUp);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<unsigned char> areas_;
    std::vector<Solid> solids_;
    int groundTriangles_ = 0;
    int polygonCount_ = 0;
};

}  // namespace engine
