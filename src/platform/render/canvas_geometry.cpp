/*
 * Gathers quads and triangles into shared vertex and index lists, where each shape joins the layer
 * begun last and extends that layer's last draw while the texture stays the same.
 */
#include "platform/render/canvas_geometry.h"

namespace engine {

void CanvasGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    draws_.clear();
    layers_.clear();
}

void CanvasGeometry::BeginLayer(CanvasSpace space, Handle<Camera> camera, int layer, int sortingOrder,
                                const Vector3& origin) {
    CanvasLayer next;
    next.space = space;
    next.camera = camera;
    next.layer = layer;
    next.sortingOrder = sortingOrder;
    next.origin = origin;
    next.firstDraw = static_cast<std::uint32_t>(draws_.size());
    layers_.push_back(next);
}

void CanvasGeometry::Extend(const Texture& texture, std::uint32_t indexCount) {
    // A shape added before any BeginLayer gets a screen layer, so that back() has something to
    // return.
    if (layers_.empty()) BeginLayer(CanvasSpace::Screen, {}, 0);
    CanvasLayer& layer = layers_.back();
    // Checking the layer's own count keeps a new layer from extending the previous layer's draw
    // over the same texture.
    if (layer.drawCount > 0 && draws_.back().texture == &texture) {
        draws_.back().count += indexCount;
        return;
    }
    draws_.push_back({&texture, static_cast<std::uint32_t>(indices_.size()), indexCount});
    ++layer.drawCount;
}

void CanvasGeometry::AddQuad(const Texture& texture, const Vector3 (&corners)[4], const Vector2 (&uvs)[4],
                             const Color& color) {
    // Must run before the indices are pushed, because a new draw takes the current index count as
    // its start.
    Extend(texture, 6);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], Vector3::back, uvs[i], color});
    // Two triangles share the 0-2 diagonal: base 8 gives 8, 9, 10 and 8, 10, 11.
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void CanvasGeometry::AddTriangle(const Texture& texture, const Vector3 (&corners)[3], const Vector2 (&uvs)[3],
                                 const Color& color) {
    Extend(texture, 3);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (int i = 0; i < 3; ++i) vertices_.push_back({corners[i], Vector3::back, uvs[i], color});
    for (std::uint32_t i : {0u, 1u, 2u}) indices_.push_back(base + i);
}

}  // namespace engine
