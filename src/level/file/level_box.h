#pragma once

#include <optional>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector3.h"

// A box of a level's static geometry (ground or wall): its position is the middle of its bottom face, relative
// to the level's root; size is x (width), y (height), z (depth); turned by `yaw` degrees about the up axis.
struct LevelBox {
    std::string name;
    engine::Vector3 position;
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    float yaw = 0.0f;
    std::optional<engine::Color> color;  // none: the plain colour of its kind

    bool operator==(const LevelBox&) const = default;
};
