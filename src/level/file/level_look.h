#pragma once

#include <memory>

#include "level/file/level_box.h"
#include "platform/core/game_object.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

// The plain look of a level's static geometry: soft green tiled ground, light stone walls, darker fences.
class LevelLook {
public:
    static constexpr engine::Color kGround{0.56f, 0.72f, 0.45f, 1.0f};
    static constexpr engine::Color kWall{0.82f, 0.80f, 0.74f, 1.0f};
    static constexpr engine::Color kFence{0.62f, 0.55f, 0.47f, 1.0f};
    // The ground's tiles are this many metres across.
    static constexpr float kTileSize = 2.0f;

    LevelLook();

    // A lit material of the ground's pattern, tiled for a box of `size` so that the tiles keep their size.
    std::shared_ptr<engine::Material> Ground(const LevelBox& box) const;
    // A lit plain material.
    static std::shared_ptr<engine::Material> Plain(const char* name, const engine::Color& color);

    // Adds the box's mesh to `object` as a child "Mesh" of its size, standing on the object's origin.
    static void AddBoxMesh(engine::GameObject& object, const engine::Vector3& size, const engine::Vector3& center,
                           std::shared_ptr<engine::Material> material, bool castShadows);

private:
    std::shared_ptr<engine::Texture> tiles_;
};
