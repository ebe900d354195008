#pragma once

#include <vector>

#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/render/canvas_geometry.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_atlas.h"

namespace engine {

class Texture;

// What a graphic writes its quads into while the canvases are built: the frame's canvas geometry, the atlas,
// the graphic's local-to-world matrix and a reused list for laid-out glyphs.
struct GraphicMesh {
    CanvasGeometry& geometry;
    const UiAtlas& atlas;
    std::vector<GlyphQuad>& glyphs;
    Matrix4x4 localToWorld;
    // Multiplies every colour written (the graphic's draw tint).
    Color tint = Color::white;

    // A rectangle of the graphic's local plane (min to max) showing the texture between uvMin and uvMax.
    void AddRect(const Texture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c);
    // A triangle of the local plane with its texture coordinates.
    void AddTriangle(const Texture& texture, const Vector2 (&corners)[3], const Vector2 (&uvs)[3], const Color& c);
};

}  // namespace engine
