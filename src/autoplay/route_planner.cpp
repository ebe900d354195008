#include "autoplay/route_planner.h"

#include <DetourNavMesh.h>

namespace {

constexpr int kMaxNodes = 2048;
// How far from the mesh a route's ends may lie.
constexpr float kRouteEndReach = 3.0f;

}  // namespace

RoutePlanner::RoutePlanner() : polys_(kMaxPolys), straight_(static_cast<std::size_t>(kMaxPolys) * 3) {}

bool RoutePlanner::Refresh(const engine::PathFinder& paths) {
    // The query holds the mesh it was given and search nodes that refer to its polygons: a new mesh, or a
    // rebuilt tile of this one, starts it afresh. With the same node count the query reuses its buffers.
    const dtNavMesh* mesh = paths.navMesh();
    if (mesh == mesh_ && paths.revision() == revision_) return false;
    mesh_ = mesh;
    revision_ = paths.revision();
    ready_ = mesh && dtStatusSucceed(query_.init(mesh, kMaxNodes));
    return true;
}

bool RoutePlanner::Nearest(const engine::Vector3& point, float reach, dtPolyRef& ref, engine::Vector3& nearest) {
    if (!ready_) return false;
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {reach, 2.0f, reach};
    float found[3];
    if (dtStatusFailed(query_.findNearestPoly(center, extents, &filter_, &ref, found)) || ref == 0) return false;
    nearest = {found[0], found[1], found[2]};
    const float dx = found[0] - point.x, dz = found[2] - point.z;
    return dx * dx + dz * dz <= reach * reach;
}

bool RoutePlanner::OnMesh(const engine::Vector3& point, float reach) {
    dtPolyRef ref = 0;
    engine::Vector3 nearest;
    return Nearest(point, reach, ref, nearest);
}

bool RoutePlanner::RouteStart(const engine::Vector3& from, engine::Vector3& start) {
    dtPolyRef ref = 0;
    return Nearest(from, kRouteEndReach, ref, start);
}

bool RoutePlanner::Plan(const engine::Vector3& from, const engine::Vector3& to, Route& out) {
    out.Clear();
    // Room for the longest route there can be, once: a longer route than any before takes nothing more.
    if (out.corners.capacity() < static_cast<std::size_t>(kMaxPolys)) out.corners.reserve(kMaxPolys);
    dtPolyRef start = 0, end = 0;
    engine::Vector3 a, b;
    if (!Nearest(from, kRouteEndReach, start, a) || !Nearest(to, kRouteEndReach, end, b)) return false;
    int count = 0;
    const float startPos[3] = {a.x, a.y, a.z};
    const float endPos[3] = {b.x, b.y, b.z};
    const dtStatus status = query_.findPath(start, end, startPos, endPos, &filter_, polys_.data(), &count, kMaxPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    out.complete = polys_[static_cast<std::size_t>(count - 1)] == end && !(status & DT_PARTIAL_RESULT);
    float last[3] = {endPos[0], endPos[1], endPos[2]};
    if (!out.complete) {
        // The walk ends at the point of the last polygon nearest the goal.
        query_.closestPointOnPoly(polys_[static_cast<std::size_t>(count - 1)], endPos, last, nullptr);
    }
    int corners = 0;
    if (dtStatusFailed(query_.findStraightPath(startPos, last, polys_.data(), count, straight_.data(), nullptr, nullptr,
                                               &corners, kMaxPolys)))
        return false;
    engine::Vector3 previous = a;
    for (int i = 0; i < corners; ++i) {
        const float* p = &straight_[static_cast<std::size_t>(i) * 3];
        const engine::Vector3 corner{p[0], p[1], p[2]};
        out.length += engine::Vector3::Distance(previous, corner);
        previous = corner;
        if (i > 0) out.corners.push_back(corner);
    }
    return true;
}
