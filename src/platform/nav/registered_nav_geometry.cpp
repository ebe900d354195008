/*
 * Answers a collection by appending its five shape lists to those in `out`; entries already there
 * stay, and its own geometry is only read.
 */
#include "platform/nav/registered_nav_geometry.h"

namespace engine {

void RegisteredNavGeometry::Collect(EngineContext& /*context*/, NavGeometry& out) {
    auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(out.groundBoxes, geometry_.groundBoxes);
    append(out.groundTriangles, geometry_.groundTriangles);
    append(out.obstacleBoxes, geometry_.obstacleBoxes);
    append(out.obstacleCylinders, geometry_.obstacleCylinders);
    append(out.obstacleTriangles, geometry_.obstacleTriangles);
}

}  // namespace engine
