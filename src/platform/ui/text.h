#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/laid_out_text.h"
#include "platform/ui/text_anchor.h"

namespace engine {

// A text label drawn in the UI rectangle with the shipped font, at a size in canvas units. It is laid out again
// only when its text, font, size, alignment or rectangle changed.
class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 48.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = true;

    void Populate(GraphicMesh& mesh, const Rect& rect) const override;
    // Room for laying out texts of up to `characters` characters, so that a label that changes in play (a
    // counter growing a digit) never grows a list.
    void ReserveRoom(std::size_t characters) { layout_.Reserve(characters); }

private:
    mutable LaidOutText layout_;
};

}  // namespace engine
