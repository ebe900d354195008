#pragma once

#include "platform/nav/nav_geometry.h"

namespace engine {

class EngineContext;

// Where the path-finding service takes the level's walkable surfaces and obstacles from when it scans.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    // Adds the current level's geometry, in world space, to `out` (which arrives empty). Called by each Scan and
    // each rebuild of tiles.
    virtual void Collect(EngineContext& context, NavGeometry& out) = 0;
};

}  // namespace engine
