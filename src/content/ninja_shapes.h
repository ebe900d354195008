#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"
#include "platform/render/primitives.h"
#include "platform/render/texture.h"

// Bakes several of the renderer's primitive shapes, each placed, sized and turned, into one mesh whose colours
// come from the cells of a palette texture: a body part (or a dart's model) drawn with one material, so that one
// material swap recolours the whole of it. Sizes are the shapes' full extents in metres (a sphere's diameter,
// a capsule's or cylinder's full height).
class ShapeMeshBuilder {
public:
    explicit ShapeMeshBuilder(int paletteSize) : paletteSize_(paletteSize) {}

    ShapeMeshBuilder& Add(engine::PrimitiveType type, const engine::Vector3& centre, const engine::Vector3& size,
                          int colour, const engine::Vector3& eulerAngles = engine::Vector3::zero);
    std::shared_ptr<engine::Mesh> Build(std::string name);

    // A palette of one texel per colour, sampled without blending, for the meshes built here.
    static std::shared_ptr<engine::Texture> Palette(const std::vector<engine::Color>& colours, std::string name);

private:
    int paletteSize_;
    std::vector<engine::MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};
