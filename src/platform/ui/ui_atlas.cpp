// Placeholder until the atlas lands: a white patch for every shape, no font.
#include "platform/ui/ui_atlas.h"

namespace engine {

struct UiAtlas::KerningTable {};

const UiAtlas& UiAtlas::Shared() {
    static const UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas(const std::string&) {
    texture_ = std::make_shared<Texture>(4, 4, std::vector<std::uint8_t>(64, 255), "UI Atlas");
    white_ = {{0.375f, 0.375f}, {0.625f, 0.625f}, {4.0f, 4.0f}, {}};
    fontError_ = "no font yet";
}

const AtlasRegion& UiAtlas::Shape(SpriteShape) const { return white_; }
const Glyph* UiAtlas::FindGlyph(char32_t) const { return nullptr; }
float UiAtlas::Kerning(char32_t, char32_t) const { return 0.0f; }
std::string UiAtlas::ShippedFontPath() { return {}; }

}  // namespace engine
