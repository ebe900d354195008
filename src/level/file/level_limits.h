#pragma once

#include <cstddef>

// The bounds of a valid level file (docs/levels.md): anything outside them is a mistake, not a level.
struct LevelLimits {
    static constexpr double kMaxCoordinate = 10000.0;  // metres from the level's root, on each axis
    static constexpr double kMinSize = 0.01;           // the smallest side of a box, the thinnest fence
    static constexpr double kMaxSize = 1000.0;         // the largest
    static constexpr double kMaxYaw = 720.0;           // degrees, either way
    static constexpr std::size_t kMaxListItems = 1000;  // in each list (ground, walls, fences, enemies, ...)
    static constexpr std::size_t kMaxFencePoints = 1000;
    static constexpr std::size_t kMaxNameLength = 64;  // names, ids, template names, texts
};
