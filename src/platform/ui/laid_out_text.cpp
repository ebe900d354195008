/*
 * Keeps one text layout together with the inputs that made it; Get runs LayoutText only when
 * Matches finds a difference.
 */
#include "platform/ui/laid_out_text.h"

namespace engine {

bool LaidOutText::Matches(const UiAtlas& atlas, const std::string& text, float fontSize, TextAnchor alignment,
                          const Rect& rect) const {
    // The string comes last, so a changed number ends the check before any characters are
    // compared.
    return atlas_ == atlas.serial() && fontSize_ == fontSize && alignment_ == alignment && rect_.x == rect.x &&
           rect_.y == rect.y && rect_.width == rect.width && rect_.height == rect.height && text_ == text;
}

const std::vector<GlyphQuad>& LaidOutText::Get(const UiAtlas& atlas, const std::string& text, float fontSize,
                                               TextAnchor alignment, const Rect& rect) {
    if (Matches(atlas, text, fontSize, alignment, rect)) return glyphs_;
    // LayoutText appends to the list, so the old glyphs must go first.
    glyphs_.clear();
    LayoutText(atlas, text, fontSize, alignment, rect, glyphs_);
    atlas_ = atlas.serial();
    text_ = text;
    fontSize_ = fontSize;
    alignment_ = alignment;
    rect_ = rect;
    return glyphs_;
}

}  // namespace engine
