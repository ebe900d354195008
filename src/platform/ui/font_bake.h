#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One glyph rasterised at the bake size: its coverage bitmap (rows top to bottom), the bitmap's corner below
// and left of the pen on the baseline (y up), and the pen's advance, all in bake pixels.
struct BakedGlyph {
    char32_t codePoint = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0;
    float advance = 0.0f;
    std::vector<std::uint8_t> coverage;
};

struct KerningPair {
    char32_t left = 0;
    char32_t right = 0;
    float amount = 0.0f;  // bake pixels
};

// A font read and rasterised at one pixel height (ascent - descent), for the UI atlas.
struct BakedFont {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    std::vector<BakedGlyph> glyphs;    // of the asked code points the font has, in the asked order
    std::vector<KerningPair> kerning;  // non-zero pairs among those glyphs
};

// Reads the font file at `path` and bakes `codePoints` at `pixelHeight`. Empty when done, else why not (the
// file is missing, unreadable or not a usable TrueType font).
std::string BakeFontFile(const std::string& path, float pixelHeight, const std::vector<char32_t>& codePoints,
                         BakedFont& out);

}  // namespace engine
