#pragma once

#include <cstdint>
#include <vector>

#include <DetourNavMeshQuery.h>

#include "platform/math/vector3.h"
#include "platform/nav/path_finder.h"

// A route over the path-finding service's navigation mesh: its corners from the start (excluded) to the end.
struct Route {
    std::vector<engine::Vector3> corners;
    float length = 0.0f;
    // The route ends at the goal; false when the goal lies in a part of the mesh the start cannot walk to (the
    // route then ends at the nearest point it can reach).
    bool complete = false;

    // No route, the corners' room kept.
    void Clear() {
        corners.clear();
        length = 0.0f;
        complete = false;
    }
};

// Plans walking routes on the current navigation mesh. It only reads the mesh, which the game rescans when a
// level is made and partly rebuilds when a prop in the way breaks; Refresh() must be called in each frame before
// planning, so that a replaced mesh or tile is never read.
class RoutePlanner {
public:
    RoutePlanner();

    // Takes the service's current mesh (none: every plan fails). Answers whether the mesh changed since the
    // last call: routes planned before then may now be longer than need be, or cross ground that is gone.
    bool Refresh(const engine::PathFinder& paths);
    // A route from `from` to `to`; false when either end is off the mesh.
    bool Plan(const engine::Vector3& from, const engine::Vector3& to, Route& out);
    // Whether `point` lies on the mesh within `reach` metres over the ground.
    bool OnMesh(const engine::Vector3& point, float reach);
    // Where a route from `from` starts: the nearest point of the mesh (what Plan takes); false when there is
    // none within its reach.
    bool RouteStart(const engine::Vector3& from, engine::Vector3& start);

private:
    bool Nearest(const engine::Vector3& point, float reach, dtPolyRef& ref, engine::Vector3& nearest);

    static constexpr int kMaxPolys = 256;
    dtNavMeshQuery query_;
    bool ready_ = false;
    // The mesh the query was pointed at, and its revision then.
    const dtNavMesh* mesh_ = nullptr;
    std::uint64_t revision_ = 0;
    dtQueryFilter filter_;
    std::vector<dtPolyRef> polys_;
    std::vector<float> straight_;
};
