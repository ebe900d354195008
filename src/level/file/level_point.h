#pragma once

#include "platform/math/vector3.h"

// A place in a level (relative to the level's root) and a heading: `yaw` degrees about the up axis.
struct LevelPoint {
    engine::Vector3 position;
    float yaw = 0.0f;

    bool operator==(const LevelPoint&) const = default;
};
