#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/text_layout.h"

namespace engine {

// A text's glyphs as last laid out, with what they were laid out from: asked again with the same text, atlas,
// size, alignment and rectangle it hands back the glyphs it has, so an unchanged label is not laid out every
// frame. Keeps its capacity; allocates only when a longer text or more glyphs come.
class LaidOutText {
public:
    const std::vector<GlyphQuad>& Get(const UiAtlas& atlas, const std::string& text, float fontSize,
                                      TextAnchor alignment, const Rect& rect);
    // Room for the glyphs of a text of up to `characters` characters, kept from then on.
    void Reserve(std::size_t characters) { glyphs_.reserve(characters); }

private:
    bool Matches(const UiAtlas& atlas, const std::string& text, float fontSize, TextAnchor alignment,
                 const Rect& rect) const;

    std::vector<GlyphQuad> glyphs_;
    std::string text_;
    std::uint64_t atlas_ = 0;  // the atlas's serial; 0: nothing laid out yet
    float fontSize_ = 0.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    Rect rect_;
};

}  // namespace engine
