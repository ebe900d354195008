#pragma once

#include <cstdint>
#include <vector>

#include "platform/nav/nav_geometry_source.h"

namespace engine {

class Collider;

// The level as its colliders describe it: every enabled, solid, static collider (no rigid body, or a kinematic
// one) on an object active in the hierarchy, so levels that were deactivated drop out. Colliders on the ground
// layers are walkable ground; all others are obstacles. Triggers, character movers and dynamic bodies (the
// characters, darts, pieces) are left out, and so is everything that belongs to a character: colliders on or
// below an object with a path agent or a character mover, and the bodies of ragdolls.
class ColliderNavGeometry final : public NavGeometrySource {
public:
    explicit ColliderNavGeometry(std::uint32_t groundLayers) : groundLayers_(groundLayers) {}

    void Collect(EngineContext& context, NavGeometry& out) override;

private:
    std::uint32_t groundLayers_;
    std::vector<Collider*> colliders_;
};

}  // namespace engine
