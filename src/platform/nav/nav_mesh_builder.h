#pragma once

#include <string>
#include <vector>

#include <Recast.h>

#include "platform/nav/detour_deleter.h"
#include "platform/nav/nav_bounds.h"
#include "platform/nav/nav_build_arena.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_settings.h"

namespace engine {

// Turns level geometry into a tiled Detour navigation mesh with Recast, and rebuilds single tiles of it when part
// of the level changed. Each tile is built on its own grid with a border of the neighbours' cells, so that tiles
// built apart meet as if built at once. The builder owns the tiles' data: a mesh it made must go before it, or
// before its next Build. Keeps its buffers between builds; a rebuild of tiles it has built before allocates
// nothing from the heap once the level's geometry has been collected.
class NavMeshBuilder {
public:
    // The whole mesh, or null when nothing is walkable or a build step failed; then `problem` says why. The
    // mesh's extent and settings stay those of this build for later rebuilds.
    NavMeshPtr Build(const NavGeometry& geometry, const NavSettings& settings, std::string& problem);

    // Sets marks[i] for each tile i whose build reads geometry inside `bounds` (sized to the tile count).
    void MarkTiles(const NavBounds& bounds, std::vector<unsigned char>& marks) const;
    // Rebuilds the marked tiles of `mesh`, the last mesh built, from `geometry`. A tile whose build fails keeps
    // what it had; then `problem` says why. Answers how many tiles were replaced.
    int Rebuild(dtNavMesh& mesh, const NavGeometry& geometry, const std::vector<unsigned char>& marks,
                std::string& problem);

    // Tiles of the last mesh built, along x and z (0 without one), and their size in cells.
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    int tileCount() const { return tilesX_ * tilesZ_; }
    int tileCells() const { return tileCells_; }
    // Polygons of the current mesh.
    int polygonCount() const { return polygonCount_; }
    // Shapes of the last build or rebuild left out because a number in them was not finite.
    int skippedShapes() const { return skipped_; }
    const NavBuildArena& arena() const { return arena_; }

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
    // Turns the geometry into the triangle and solid lists the tiles are built from.
    void Convert(const NavGeometry& geometry);
    int AddVertex(Vector3 v);
    void AddTriangle(int a, int b, int c, bool walkable);
    void AddGroundBox(const NavGeometry::Box& box);
    void AddObstacleBox(const NavGeometry::Box& box);
    void AddCylinder(const NavGeometry::Cylinder& cylinder);
    void AddSurface(const NavGeometry::Triangle& triangle, bool ground);
    // Sets the grid over the converted geometry and the tiles over it; false with `problem` when it cannot be.
    bool Frame(const NavSettings& settings, std::string& problem);
    // Builds tile (x, z) into `out` (left empty when nothing on it is walkable); false with `problem` on failure.
    bool BuildTile(int x, int z, std::vector<unsigned char>& out, int& polygons, std::string& problem);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<unsigned char> areas_;
    // Ground first, then obstacles: Recast lets a span added below an existing one make the merged span walkable.
    std::vector<Solid> solids_;
    int groundTriangles_ = 0;
    int groundSolids_ = 0;
    int skipped_ = 0;

    // The grid of the last Build: its cells, the tiles over it, the settings it was made with.
    rcConfig config_{};
    float minWalkableUp_ = 0.7f;
    int maxSpan_ = 1;
    int tilesX_ = 0;
    int tilesZ_ = 0;
    int tileCells_ = 0;
    int maxTilePolygons_ = 0;
    NavSettings settings_;

    std::vector<std::vector<unsigned char>> tileData_;
    std::vector<int> tilePolygons_;
    std::vector<unsigned char> staging_;
    int polygonCount_ = 0;
    NavBuildArena arena_;
};

}  // namespace engine
