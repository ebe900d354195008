#pragma once

#include <string_view>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_atlas.h"

namespace engine {

// One glyph placed in a text's UI rectangle: its quad in the rectangle's local space (canvas units, y up) and
// its texture coordinates in the atlas.
struct GlyphQuad {
    Vector2 min;
    Vector2 max;
    Vector2 uvMin;
    Vector2 uvMax;
};

// Lays UTF-8 text out in `rect` at `fontSize` canvas units (the height of a line without its gap) with the
// alignment: lines break at '\n' and, between words, where a line would pass the rectangle's width; a word
// longer than the width stays whole on its own line. Lines run downward from the rectangle's top, middle or
// bottom as aligned and may pass it (nothing is cut). Code points the font lacks draw as '?'. Appends to `out`
// (which keeps its capacity); allocates nothing else once warm.
void LayoutText(const UiAtlas& atlas, std::string_view utf8, float fontSize, TextAnchor alignment, const Rect& rect,
                std::vector<GlyphQuad>& out);

// The width and height the text takes laid out on one line per '\n' (no wrapping), in canvas units.
Vector2 MeasureText(const UiAtlas& atlas, std::string_view utf8, float fontSize);

}  // namespace engine
