#pragma once

#include <memory>

#include "level/file/level_box.h"
#include "platform/core/game_object.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

// The look of a level's static geometry: soft green tiled ground whose edges darken, light stone walls, and
// fences of light stone posts and rails.
class LevelLook {
public:
    static constexpr engine::Color kGround{0.52f, 0.75f, 0.42f, 1.0f};
    static constexpr engine::Color kWall{0.84f, 0.81f, 0.75f, 1.0f};
    static constexpr engine::Color kFence{0.76f, 0.72f, 0.66f, 1.0f};
    // The ground's tiles are this many metres across.
    static constexpr float kTileSize = 2.0f;
    // The ground darkens over this many metres toward its edges, to this shade of its colour; its sides are
    // darker still.
    static constexpr float kRimWidth = 1.2f;
    static constexpr engine::Color kRimShade{0.72f, 0.74f, 0.70f, 1.0f};
    static constexpr engine::Color kSideShade{0.58f, 0.56f, 0.52f, 1.0f};

    LevelLook();

    // A lit material of the ground's pattern (the mesh of GroundMesh carries the tiling).
    std::shared_ptr<engine::Material> Ground(const LevelBox& box) const;
    // The drawn slab of a ground box: the unit box to scale by its size, with the tiles and the darker rim.
    static std::shared_ptr<engine::Mesh> GroundMesh(const LevelBox& box);
    // A lit plain material.
    static std::shared_ptr<engine::Material> Plain(const char* name, const engine::Color& color);

    // Adds the box's mesh (the unit box unless `mesh` is given) to `object` as a child "Mesh" of its size,
    // standing on the object's origin.
    static void AddBoxMesh(engine::GameObject& object, const engine::Vector3& size, const engine::Vector3& center,
                           std::shared_ptr<engine::Material> material, bool castShadows,
                           std::shared_ptr<engine::Mesh> mesh = nullptr);
    // Adds the look of one fence wall of `size` (length along x, height, thickness along z) to `object`: a
    // child "Mesh" of its size holding a post at each end and two rails between them.
    static void AddFenceMesh(engine::GameObject& object, const engine::Vector3& size, const engine::Vector3& center,
                             const std::shared_ptr<engine::Material>& material);

private:
    std::shared_ptr<engine::Texture> tiles_;
};
