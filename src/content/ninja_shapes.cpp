/*
 * Merges primitive shapes into one vertex list and one index list, then hands both over as a mesh.
 * Each added shape is scaled, turned and moved on the way in, and all its vertices point at a
 * single palette cell. The palette must hold as many colours as the builder was told, in the order
 * of the colour numbers used.
 */
#include "content/ninja_shapes.h"

#include <algorithm>
#include <cstdint>

#include "platform/math/quaternion.h"

using engine::Vector3;

namespace {

// The unit extents of each primitive: what a size of 1 x 1 x 1 scales.
Vector3 UnitExtent(engine::PrimitiveType type) {
    // Capsules and cylinders are 2 high at scale 1, so a wanted height of 0.8 becomes a y scale of
    // 0.4.
    switch (type) {
        case engine::PrimitiveType::Capsule:
        case engine::PrimitiveType::Cylinder:
            return {1.0f, 2.0f, 1.0f};
        default:
            return Vector3::one;
    }
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ShapeMeshBuilder& ShapeMeshBuilder::Add(engine::PrimitiveType type, const Vector3& centre, const Vector3& size,
                                        int colour, const Vector3& eulerAngles) {
    const engine::Mesh& shape = *engine::Primitives::Get(type);
    const Vector3 unit = UnitExtent(type);
    const Vector3 scale{size.x / unit.x, size.y / unit.y, size.z / unit.z};
    const engine::Quaternion turn = engine::Quaternion::Euler(eulerAngles);
    // Aims at the middle of the cell: colour 2 of 8 gives u = 2.5 / 8 = 0.3125.
    const engine::Vector2 uv{(static_cast<float>(colour) + 0.5f) / static_cast<float>(paletteSize_), 0.5f};
    // Taken before any vertex is added: the shape's indices count from 0 and must move up past the
    // vertices already there.
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const engine::MeshVertex& v : shape.vertices()) {
        engine::MeshVertex out = v;
        out.position = centre + turn * Vector3::Scale(v.position, scale);
        // Normals take the inverse of the scale, so they stay square to the stretched surface.
        const Vector3 n{v.normal.x / scale.x, v.normal.y / scale.y, v.normal.z / scale.z};
        out.normal = (turn * n).Normalized();
        out.uv = uv;
        vertices_.push_back(out);
    }
    for (const std::uint32_t i : shape.indices()) indices_.push_back(first + i);
    return *this;
}

std::shared_ptr<engine::Mesh> ShapeMeshBuilder::Build(std::string name) {
    auto mesh = std::make_shared<engine::Mesh>(std::move(name));
    mesh->SetGeometry(std::move(vertices_), std::move(indices_));
    // Clearing after the move leaves both lists surely empty, so the builder can start on another
    // mesh.
    vertices_.clear();
    indices_.clear();
    return mesh;
}

std::shared_ptr<engine::Texture> ShapeMeshBuilder::Palette(const std::vector<engine::Color>& colours,
                                                           std::string name) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(colours.size() * 4);
    for (const engine::Color& c : colours) rgba.insert(rgba.end(), {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
    auto texture = std::make_shared<engine::Texture>(static_cast<int>(colours.size()), 1, std::move(rgba), std::move(name));
    texture->filter = engine::TextureFilter::Point;
    texture->wrap = engine::TextureWrap::Clamp;
    return texture;
}
