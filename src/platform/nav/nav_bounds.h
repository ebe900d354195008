#pragma once

#include <algorithm>

#include "platform/math/vector3.h"

namespace engine {

// A box along the world axes, for the part of the level a navigation-mesh update covers. Empty until something
// is added to it.
struct NavBounds {
    Vector3 min{1e30f, 1e30f, 1e30f};
    Vector3 max{-1e30f, -1e30f, -1e30f};

    static NavBounds Around(Vector3 center, Vector3 halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }

    bool empty() const { return !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
    void Add(Vector3 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
    }
    void Add(const NavBounds& other) {
        if (other.empty()) return;
        Add(other.min);
        Add(other.max);
    }
};

}  // namespace engine
