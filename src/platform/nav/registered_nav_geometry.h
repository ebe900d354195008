#pragma once

#include "platform/nav/nav_geometry.h"
#include "platform/nav/nav_geometry_source.h"

namespace engine {

// Geometry handed to the path-finding service by hand (tests, tools, levels built in code).
// Changes take effect at the next Scan, or at a rebuild of the tiles they lie in.
class RegisteredNavGeometry final : public NavGeometrySource {
public:
    NavGeometry& geometry() { return geometry_; }
    const NavGeometry& geometry() const { return geometry_; }

    void Collect(EngineContext& context, NavGeometry& out) override;

private:
    NavGeometry geometry_;
};

}  // namespace engine
