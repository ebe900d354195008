/*
 * Turns a TrueType file into glyph bitmaps, metrics and kerning pairs at one pixel height. The
 * bytes are read and checked before stb_truetype parses them, then each code point is rasterised,
 * and kerning is looked up last among the glyphs that were kept. Any failure returns a message at
 * once and may leave the output partly filled, so only an empty result means the font is complete.
 */
#include "platform/ui/font_bake.h"

#include "platform/asset/asset_reader.h"
#include "platform/core/debug.h"
#include "platform/ui/truetype_check.h"

// The rasteriser's functions stay private to this file (the system's stb library exports the same names).
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

// 64 shifted left by 20 bits is 64 MiB.
constexpr std::size_t kLargestFont = 64u << 20;  // larger files are not taken for fonts

}  // namespace

std::string BakeFontFile(const std::string& path, float pixelHeight, const std::vector<char32_t>& codePoints,
                         BakedFont& out) {
    out = {};
    std::vector<std::uint8_t> data;
    if (path.empty()) return "no font file was given";
    if (std::string reason; !AssetReader::ReadBytes(path, data, reason, kLargestFont)) {
        return "cannot read the font file: " + reason;
    }
    if (data.empty()) return "the font file '" + path + "' is empty";
    // stb_truetype follows the offsets in a file without bounds checks, so this has to come before
    // any of its calls. The font info it fills points into `data`, which must stay alive and
    // unchanged until the kerning is read.
    const TrueTypeCheck check(data);
    if (!check.problem().empty()) return "the font file '" + path + "' is unusable: " + check.problem();
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        return "the font file '" + path + "' is not a font the rasteriser can read";
    }
    // Kerning tables that would be read out of bounds are left unread (the older one stands in for GPOS).
    if (!check.PositioningSound()) {
        info.gpos = 0;
        Debug::LogWarning("UI atlas: the positioning table (GPOS) of '" + path +
                          "' is damaged; its kerning is left out");
    }
    if (!check.KerningSound()) {
        info.kern = 0;
        Debug::LogWarning("UI atlas: the kerning table of '" + path + "' is damaged; it is left out");
    }

    // Pixels per font unit: with ascent 800, descent -200 and a height of 50, the scale is 50 /
    // 1000 = 0.05, so the ascent becomes 40 and the descent -10.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    out.ascent = static_cast<float>(ascent) * scale;
    out.descent = static_cast<float>(descent) * scale;
    out.lineGap = static_cast<float>(lineGap) * scale;

    const int largest = static_cast<int>(pixelHeight * 4.0f);  // no sane glyph is bigger than this
    std::vector<int> indices;
    for (const char32_t codePoint : codePoints) {
        const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint));
        // Index 0 is the font's missing-glyph entry, so code points the font lacks are skipped and
        // the glyph list can be shorter than the request.
        if (index <= 0 || index >= check.glyphCount()) continue;
        if (!check.OutlineSound(index)) {
            return "the font file '" + path + "' is damaged: the outline of glyph " + std::to_string(index) +
                   " lies outside the file";
        }
        BakedGlyph glyph;
        glyph.codePoint = codePoint;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
        glyph.advance = static_cast<float>(advance) * scale;
        // A glyph without an outline, such as a space, gets no bitmap but is still added for its
        // advance.
        if (!stbtt_IsGlyphEmpty(&info, index)) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // y down from the baseline
            stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
            // Tested before the bitmap is allocated, so a damaged box cannot ask for a huge one.
            if (x1 - x0 > largest || y1 - y0 > largest) {
                return "the font file '" + path + "' is damaged: glyph " + std::to_string(index) + " is far too big";
            }
            if (x1 > x0 && y1 > y0) {
                glyph.width = x1 - x0;
                glyph.height = y1 - y0;
                glyph.left = x0;
                // Flips the axis: a box from y0 = -30 to y1 = 8 is 38 rows high with its bottom at
                // -8.
                glyph.bottom = -y1;
                glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height));
                stbtt_MakeGlyphBitmap(&info, glyph.coverage.data(), glyph.width, glyph.height, glyph.width, scale,
                                      scale, index);
            }
        }
        out.glyphs.push_back(std::move(glyph));
        // Kept parallel to out.glyphs; the kerning loops use one position for both lists.
        indices.push_back(index);
    }
    if (out.glyphs.empty()) return "the font file '" + path + "' has none of the characters texts use";

    // Kerning depends on the order of the two glyphs, so both orders are looked up: 100 glyphs
    // take 10,000 lookups.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        for (std::size_t j = 0; j < indices.size(); ++j) {
            const int amount = stbtt_GetGlyphKernAdvance(&info, indices[i], indices[j]);
            if (amount != 0) {
                out.kerning.push_back(
                    {out.glyphs[i].codePoint, out.glyphs[j].codePoint, static_cast<float>(amount) * scale});
            }
        }
    }
    return {};
}

}  // namespace engine
