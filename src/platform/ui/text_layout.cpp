// Placeholder until the text layout lands.
#include "platform/ui/text_layout.h"

namespace engine {

void LayoutText(const UiAtlas&, std::string_view, float, TextAnchor, const Rect&, std::vector<GlyphQuad>&) {}
Vector2 MeasureText(const UiAtlas&, std::string_view, float) { return {}; }

}  // namespace engine
