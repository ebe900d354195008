/*
 * Adds a tinted quad to the mesh for each laid-out glyph, sampling the atlas texture; empty text
 * or a missing font adds nothing.
 */
#include "platform/ui/text.h"

#include "platform/ui/graphic_mesh.h"
#include "platform/ui/rect_transform.h"

namespace engine {

void Text::Populate(GraphicMesh& mesh, const Rect& rect) const {
    if (text.empty() || !mesh.atlas.hasFont()) return;
    const Texture& texture = *mesh.atlas.texture();
    for (const GlyphQuad& g : layout_.Get(mesh.atlas, text, fontSize, alignment, rect))
        mesh.AddRect(texture, g.min, g.max, g.uvMin, g.uvMax, color);
}

}  // namespace engine
