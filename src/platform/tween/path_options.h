#pragma once

#include <cstdint>

namespace engine {

// How the points of a path are joined.
enum class PathType : std::uint8_t {
    Linear,      // straight segments between the points
    CatmullRom,  // a smooth curve through the points
};

// Which directions count when the object looks along the path.
enum class PathMode : std::uint8_t {
    Full3D,     // the full direction of travel
    TopDown2D,  // the direction of travel on the ground plane (height ignored)
};

struct PathOptions {
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    // Samples per segment of a curved path (at least 1); straight segments need none.
    int resolution = 10;
    // Turns the object's forward axis along its direction of travel.
    bool lookAlongPath = false;
};

}  // namespace engine
