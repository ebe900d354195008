#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector4.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"

namespace engine {

// Where a picture lies in the UI atlas: texture coordinates from its bottom-left (uvMin) to its top-right
// (uvMax), its size in atlas pixels, and the border a sliced image keeps unstretched (left, bottom, right, top,
// in atlas pixels).
struct AtlasRegion {
    Vector2 uvMin;
    Vector2 uvMax;
    Vector2 size;
    Vector4 border;
};

// A glyph of the baked font, in bake pixels with y up: the quad's corner offset from the pen on the baseline,
// its size, and how far the pen moves after it.
struct Glyph {
    AtlasRegion region;
    Vector2 offset;
    Vector2 size;
    float advance = 0.0f;
};

// One texture holding the code-made sprite shapes and the glyphs of the shipped font, so that a canvas of images
// and texts draws in few calls. Built once per process on first use.
class UiAtlas {
public:
    // The process-wide atlas, built on first use.
    static const UiAtlas& Shared();

    // Builds the atlas with the font at `fontPath` (empty: the shipped font). A font that cannot be read leaves
    // the atlas without glyphs (`hasFont` false, `fontError` says why); the shapes are there regardless.
    explicit UiAtlas(const std::string& fontPath = {});

    // The atlas's texture, made on the first call: a texture joins the process's object registry, which belongs
    // to the thread that runs the frames, while the atlas itself may be built on a loading thread.
    const std::shared_ptr<Texture>& texture() const;
    // A number no other atlas of the process has, for caches made from this one.
    std::uint64_t serial() const { return serial_; }

    // The region of a code-made shape; SpriteShape::Texture (drawn from its own image) gives the white patch.
    const AtlasRegion& Shape(SpriteShape shape) const;
    // A small patch of opaque white, for plain coloured quads.
    const AtlasRegion& White() const { return white_; }

    bool hasFont() const { return hasFont_; }
    const std::string& fontError() const { return fontError_; }
    // The pixel height the glyphs are baked at, and the font's vertical metrics at that size (descent negative).
    float bakeSize() const { return bakeSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    // The glyph of a code point, or null when the font or the atlas lacks it.
    const Glyph* FindGlyph(char32_t codePoint) const;
    // The extra advance between two glyphs, in bake pixels.
    float Kerning(char32_t left, char32_t right) const;

    // The shipped font file, where the program finds it (assets/fonts/ next to the program or in the source
    // tree, then the system's DejaVu folder); empty when none.
    static std::string ShippedFontPath();

private:
    std::uint64_t serial_ = 0;
    mutable std::shared_ptr<Texture> texture_;
    mutable std::vector<std::uint8_t> pixels_;  // the texture's, until it is made
    int size_ = 0;
    std::vector<AtlasRegion> shapes_;
    AtlasRegion white_;
    bool hasFont_ = false;
    std::string fontError_;
    float bakeSize_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineGap_ = 0.0f;
    std::vector<char32_t> codePoints_;  // sorted, parallel to glyphs_
    std::vector<Glyph> glyphs_;
    // The baked glyphs' kerning pairs (both code points in one key), sorted by key.
    std::vector<std::pair<std::uint64_t, float>> kerning_;
};

}  // namespace engine
