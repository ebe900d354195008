/*
 * Builds UiAtlas objects and checks the baked texture, the regions for shapes and glyphs, and the
 * font metrics. Helpers turn a region's UVs into texel rectangles and read single alpha values, so
 * the layout and shape tests look at real pixels rather than at reported sizes. Tests of normal
 * behaviour read the atlas returned by UiAtlas::Shared(). Tests of font loading construct their
 * own atlas from a path, with a LogCapture opened first so that messages from the constructor are
 * seen. FontFiles loads the shipped font once per test and writes altered copies whose expected
 * outcome is either a rejected font or a usable one without kerning.
 */
#include "platform/ui/ui_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "support/temp_folder.h"

using engine::AtlasRegion;
using engine::SpriteShape;
using engine::UiAtlas;

namespace {

// SpriteShape::Texture is left out on purpose: it shares its UVs with the white patch, so listing
// it beside White would make the overlap check fail.
constexpr SpriteShape kShapes[] = {SpriteShape::Rectangle, SpriteShape::RoundedRectangle,
                                   SpriteShape::Circle,    SpriteShape::Ring,
                                   SpriteShape::Coin,      SpriteShape::Hand,
                                   SpriteShape::Gear,      SpriteShape::Speaker,
                                   SpriteShape::PhoneBuzz};

// A region's texels as a pixel rectangle (a solid region's inset UVs still cover whole texels).
struct PixelRect {
    int x0, y0, x1, y1;  // x1, y1 exclusive
};

// Rounds outwards, the minimum down and the maximum up, to undo the half-texel inset of solid
// regions: UVs at texels 10.5 and 13.5 become the range 10 to 14, four whole texels. Regions
// without the inset already end on whole texels, and since the atlas side is a power of two, an
// edge stored as k / w multiplies back to exactly k.
PixelRect PixelsOf(const UiAtlas& atlas, const AtlasRegion& r) {
    const float w = static_cast<float>(atlas.texture()->width());
    const float h = static_cast<float>(atlas.texture()->height());
    return {static_cast<int>(std::floor(r.uvMin.x * w)), static_cast<int>(std::floor(r.uvMin.y * h)),
            static_cast<int>(std::ceil(r.uvMax.x * w)), static_cast<int>(std::ceil(r.uvMax.y * h))};
}

// Rows are stored one after another from v = 0, one byte a texel, so the index is y * width + x.
// There is no range check: callers must pass coordinates within the texture.
int AlphaAt(const UiAtlas& atlas, int x, int y) {
    const engine::Texture& t = *atlas.texture();
    return t.pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)];
}

// The alpha of the texel at a fraction of the region (0, 0 its bottom-left corner, 1, 1 its top-right).
int AlphaIn(const UiAtlas& atlas, const AtlasRegion& r, float fx, float fy) {
    const PixelRect p = PixelsOf(atlas, r);
    // The clamp matters at a fraction of 1, which would land on the exclusive edge. With x0 = 10
    // and x1 = 138, 0.5 gives texel 74, while 1.0 gives 138 and is pulled back to 137.
    const int x = std::min(p.x0 + static_cast<int>(fx * static_cast<float>(p.x1 - p.x0)), p.x1 - 1);
    const int y = std::min(p.y0 + static_cast<int>(fy * static_cast<float>(p.y1 - p.y0)), p.y1 - 1);
    return AlphaAt(atlas, x, y);
}

// The ranges are half-open, so regions that merely touch do not count: with a.x1 = 20 and b.x0 =
// 20 the test b.x0 < a.x1 fails and the result is false.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

std::string ShapeName(SpriteShape s) {
    // Indexed by the enumerator's value, so the names must stay in the order of the SpriteShape
    // enum. A new shape needs its name at the matching place, or messages name the wrong shape or
    // read past the array.
    const char* names[] = {"Rectangle", "RoundedRectangle", "Circle",    "Ring",   "Coin", "Hand",
                           "Gear",      "Speaker",          "PhoneBuzz", "Texture"};
    return names[static_cast<int>(s)];
}

}  // namespace

TEST(UiAtlas, IsASquarePowerOfTwoCoverageTextureFilteredAndClamped) {
    const UiAtlas& atlas = UiAtlas::Shared();
    const engine::Texture& t = *atlas.texture();
    EXPECT_EQ(t.width(), t.height());
    // A power of two has a single bit set, so clearing the lowest set bit leaves zero: 256 & 255
    // is 0, whereas 384 & 383 is 256.
    EXPECT_EQ(t.width() & (t.width() - 1), 0) << t.width();
    EXPECT_EQ(t.wrap, engine::TextureWrap::Clamp);
    EXPECT_EQ(t.filter, engine::TextureFilter::Bilinear);
    // White everywhere, transparent or not, so that filtering at an edge never darkens the tint: one byte of
    // alpha a texel.
    EXPECT_EQ(t.format(), engine::TextureFormat::Coverage);
    EXPECT_EQ(t.pixels().size(), static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(t.height()));
}

TEST(UiAtlas, ShapesAndGlyphsHaveTheirOwnPlacesWithAClearGutter) {
    const UiAtlas& atlas = UiAtlas::Shared();
    const int size = atlas.texture()->width();
    // Each region is kept with a readable name, and the pixels list below is filled in the same
    // order, so one index finds both the rectangle and its name in the overlap check.
    std::vector<std::pair<std::string, AtlasRegion>> regions;
    for (SpriteShape s : kShapes) regions.emplace_back(ShapeName(s), atlas.Shape(s));
    regions.emplace_back("White", atlas.White());
    // Starts at '!' rather than at the space: the space has an empty bitmap, and the size checks
    // below demand a minimum strictly less than the maximum.
    for (char32_t c = U'!'; c <= U'~'; ++c) {
        const engine::Glyph* g = atlas.FindGlyph(c);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(g, nullptr) << static_cast<char>(c);
        regions.emplace_back(std::string("glyph ") + static_cast<char>(c), g->region);
    }

    std::vector<PixelRect> pixels;
    for (const auto& [name, r] : regions) {
        SCOPED_TRACE(name);
        EXPECT_GE(r.uvMin.x, 0.0f);
        EXPECT_GE(r.uvMin.y, 0.0f);
        EXPECT_LE(r.uvMax.x, 1.0f);
        EXPECT_LE(r.uvMax.y, 1.0f);
        EXPECT_LT(r.uvMin.x, r.uvMax.x);
        EXPECT_LT(r.uvMin.y, r.uvMax.y);
        const PixelRect p = PixelsOf(atlas, r);
        // Exact comparison is fine here, since both sides are whole numbers of texels: size is the
        // region's extent in atlas texels, not in UV units.
        EXPECT_EQ(static_cast<float>(p.x1 - p.x0), r.size.x);
        EXPECT_EQ(static_cast<float>(p.y1 - p.y0), r.size.y);
        // Two texels all around are transparent, so bilinear filtering never picks up a neighbour.
        for (int y = p.y0 - 2; y < p.y1 + 2; ++y) {
            for (int x = p.x0 - 2; x < p.x1 + 2; ++x) {
                const bool inside = x >= p.x0 && x < p.x1 && y >= p.y0 && y < p.y1;
                // Skips the region's own texels and those beyond the texture's border. AlphaAt
                // does no clipping, so a region placed within two texels of the border would
                // otherwise be read out of range.
                if (inside || x < 0 || y < 0 || x >= size || y >= size) continue;
                ASSERT_EQ(AlphaAt(atlas, x, y), 0) << "gutter texel " << x << "," << y;
            }
        }
        pixels.push_back(p);
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a region with itself. With 9 shapes,
        // the white patch and 94 glyphs that is 104 regions and 5356 pairs.
        for (std::size_t j = i + 1; j < pixels.size(); ++j) {
            EXPECT_FALSE(Overlap(pixels[i], pixels[j])) << regions[i].first << " and " << regions[j].first;
        }
    }
}

TEST(UiAtlas, ShapesAreSolidAndEmptyWhereTheyShouldBe) {
    struct Case {
        SpriteShape shape;
        float fx, fy;  // fraction of the region
        bool opaque;
        const char* where;
    };
    const Case cases[] = {
        {SpriteShape::Rectangle, 0.5f, 0.5f, true, "centre"},
        {SpriteShape::Rectangle, 0.0f, 0.0f, true, "corner"},
        {SpriteShape::RoundedRectangle, 0.5f, 0.5f, true, "centre"},
        {SpriteShape::RoundedRectangle, 0.5f, 0.0f, true, "middle of the bottom edge"},
        {SpriteShape::RoundedRectangle, 0.0f, 0.0f, false, "corner"},
        {SpriteShape::Circle, 0.5f, 0.5f, true, "centre"},
        {SpriteShape::Circle, 0.02f, 0.02f, false, "corner"},
        {SpriteShape::Circle, 0.98f, 0.98f, false, "far corner"},
        {SpriteShape::Ring, 0.5f, 0.5f, false, "centre"},
        {SpriteShape::Ring, 0.93f, 0.5f, true, "on the ring"},
        {SpriteShape::Ring, 0.02f, 0.02f, false, "corner"},
        {SpriteShape::Coin, 0.5f, 0.5f, true, "centre"},
        {SpriteShape::Coin, 0.02f, 0.02f, false, "corner"},
        {SpriteShape::Gear, 0.5f, 0.5f, false, "hole"},
        {SpriteShape::Gear, 0.75f, 0.5f, true, "wheel"},
        {SpriteShape::Gear, 0.02f, 0.02f, false, "corner"},
        {SpriteShape::Hand, 0.41f, 0.7f, true, "pointing finger"},
        {SpriteShape::Hand, 0.9f, 0.9f, false, "beside the finger"},
        {SpriteShape::Speaker, 0.25f, 0.5f, true, "box"},
        {SpriteShape::Speaker, 0.02f, 0.98f, false, "corner"},
        {SpriteShape::PhoneBuzz, 0.5f, 0.5f, false, "screen"},
        {SpriteShape::PhoneBuzz, 0.35f, 0.5f, true, "left side of the case"},
    };
    const UiAtlas& atlas = UiAtlas::Shared();
    for (const Case& c : cases) {
        // The expected alphas are exactly 255 or 0, so the sample points must stay clear of the
        // soft edges. A new case placed on a rim would meet an intermediate value and fail.
        const int alpha = AlphaIn(atlas, atlas.Shape(c.shape), c.fx, c.fy);
        if (c.opaque) {
            EXPECT_EQ(alpha, 255) << ShapeName(c.shape) << " " << c.where;
        } else {
            EXPECT_EQ(alpha, 0) << ShapeName(c.shape) << " " << c.where;
        }
    }
    // The coin's groove lets the disc show as a coin under any tint: clearly lighter than the face, not a hole.
    const int groove = AlphaIn(atlas, atlas.Shape(SpriteShape::Coin), 0.5f + 47.0f / 128.0f, 0.5f);
    EXPECT_LT(groove, 160);
    EXPECT_GT(groove, 40);
}

TEST(UiAtlas, ShapeEdgesAreSoft) {
    // A circle's rim blends over about a pixel: some texels along a radius are neither empty nor full.
    const UiAtlas& atlas = UiAtlas::Shared();
    const PixelRect p = PixelsOf(atlas, atlas.Shape(SpriteShape::Circle));
    // The loops run from the centre to the exclusive far edges, so they cover one quadrant of the
    // circle and meet a quarter of its rim.
    const int cy = (p.y0 + p.y1) / 2;
    int partial = 0;
    for (int y = cy; y < p.y1; ++y) {
        for (int x = (p.x0 + p.x1) / 2; x < p.x1; ++x) {
            const int a = AlphaAt(atlas, x, y);
            // The comparison yields a bool, which adds 1 for a partly covered texel and 0 for an
            // empty or full one.
            partial += a > 0 && a < 255;
        }
    }
    // A quarter arc of radius 63 is about 63 * 1.57 = 99 texels long, so a limit of 40 leaves room
    // for variation in the blending but still rejects a hard-edged circle.
    EXPECT_GT(partial, 40);  // a quarter rim of radius 63
}

TEST(UiAtlas, SlicingAndPlainQuadRegions) {
    const UiAtlas& atlas = UiAtlas::Shared();
    const AtlasRegion& rounded = atlas.Shape(SpriteShape::RoundedRectangle);
    // The corner radius, a quarter of the size, is kept on each side.
    EXPECT_FLOAT_EQ(rounded.border.x, rounded.size.x / 4.0f);
    // The x and z components are measured against the width and y and w against the height, so a
    // region that is not square would have different borders on the two axes.
    EXPECT_FLOAT_EQ(rounded.border.y, rounded.size.y / 4.0f);
    EXPECT_FLOAT_EQ(rounded.border.z, rounded.size.x / 4.0f);
    EXPECT_FLOAT_EQ(rounded.border.w, rounded.size.y / 4.0f);

    // Solid patches put their UVs on texel centres, so filtering at their edges stays inside them.
    const float size = static_cast<float>(atlas.texture()->width());
    // The list holds pointers so that the atlas's own regions are examined without copying them.
    for (const AtlasRegion* r : {&atlas.Shape(SpriteShape::Rectangle), &atlas.White()}) {
        for (float uv : {r->uvMin.x, r->uvMin.y, r->uvMax.x, r->uvMax.y}) {
            const float texel = uv * size;
            // Subtracting the floor leaves the fraction: a UV that maps to 10.5 gives 0.5, a
            // texel's centre, while one on a texel's edge gives 0. The tolerance absorbs float
            // rounding.
            EXPECT_NEAR(texel - std::floor(texel), 0.5f, 1e-3f) << texel;
        }
        EXPECT_EQ(AlphaIn(atlas, *r, 0.5f, 0.5f), 255);
    }
    // The Texture shape has no artwork of its own in the atlas: it samples the same white patch as
    // White().
    const AtlasRegion& texture = atlas.Shape(SpriteShape::Texture);
    EXPECT_EQ(texture.uvMin, atlas.White().uvMin);
    EXPECT_EQ(texture.uvMax, atlas.White().uvMax);
}

TEST(UiAtlasFont, TheShippedFontIsFoundAndBaked) {
    const std::string path = UiAtlas::ShippedFontPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // The copy shipped with the game (here: the source tree's), before any the system may have.
    EXPECT_EQ(std::filesystem::path(path).parent_path().parent_path().filename(), "assets") << path;

    const UiAtlas& atlas = UiAtlas::Shared();
    // Fatal, since the metrics and glyph checks that follow need a baked font. The loader's own
    // message is printed as the reason.
    ASSERT_TRUE(atlas.hasFont()) << atlas.fontError();
    EXPECT_TRUE(atlas.fontError().empty());
    EXPECT_GT(atlas.ascent(), 0.0f);
    EXPECT_LT(atlas.descent(), 0.0f);
    EXPECT_GE(atlas.lineGap(), 0.0f);
    // The descent is negative, so subtracting it adds the depth below the baseline: an ascent of
    // 30 and a descent of -8 give a height of 38, which must match the bake size.
    EXPECT_NEAR(atlas.ascent() - atlas.descent(), atlas.bakeSize(), 0.01f);
    EXPECT_GE(atlas.bakeSize(), 32.0f);

    const engine::Glyph* a = atlas.FindGlyph(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->advance, 0.0f);
    EXPECT_GT(a->size.x, 0.0f);
    // The glyph's drawn size equals its atlas region, so at the bake size one texel covers one
    // unit.
    EXPECT_EQ(a->region.size.x, a->size.x);
    EXPECT_EQ(a->region.size.y, a->size.y);
    // Capitals stand on the baseline and reach most of the way up to the ascent.
    EXPECT_NEAR(a->offset.y, 0.0f, 1.0f);
    EXPECT_GT(a->offset.y + a->size.y, atlas.ascent() * 0.6f);
    EXPECT_LE(a->offset.y + a->size.y, atlas.ascent() + 1.0f);

    const engine::Glyph* space = atlas.FindGlyph(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_GT(space->advance, 0.0f);
    // The product is zero as soon as either side is zero, so an empty bitmap passes whichever
    // dimension is reported empty.
    EXPECT_EQ(space->size.x * space->size.y, 0.0f);

    for (char32_t c : {U'é', U'ß', U'°', U'×', U'€', U'…', U'‘', U'’', U'“', U'”'}) {
        EXPECT_NE(atlas.FindGlyph(c), nullptr) << static_cast<std::uint32_t>(c);
    }
    EXPECT_EQ(atlas.FindGlyph(U'中'), nullptr);
    EXPECT_EQ(atlas.FindGlyph(0xFFFD), nullptr);
    EXPECT_LT(atlas.Kerning(U'A', U'V'), 0.0f);  // the pair pulls together
    // Kerning accepts a character that has no glyph and answers zero.
    EXPECT_EQ(atlas.Kerning(U'A', U'中'), 0.0f);
}

TEST(UiAtlasFont, GlyphBitmapsAreUprightInTheAtlas) {
    // 'T' is wide at its top and a narrow stem at its bottom; 'g' hangs below the baseline.
    const UiAtlas& atlas = UiAtlas::Shared();
    const engine::Glyph* t = atlas.FindGlyph(U'T');
    ASSERT_NE(t, nullptr);
    // Sums 20 samples taken at the centres of equal columns, from 0.025 to 0.975 of the width, so
    // neither outer edge is hit. A fully covered row would give 20 * 255 = 5100.
    const auto rowCoverage = [&](float fy) {
        int sum = 0;
        for (int i = 0; i < 20; ++i) sum += AlphaIn(atlas, t->region, (static_cast<float>(i) + 0.5f) / 20.0f, fy);
        return sum;
    };
    // Fractions grow upwards, so 0.92 lies in the crossbar and 0.1 in the stem. A bitmap stored
    // upside down would reverse the comparison.
    EXPECT_GT(rowCoverage(0.92f), 2 * rowCoverage(0.1f));

    const engine::Glyph* g = atlas.FindGlyph(U'g');
    ASSERT_NE(g, nullptr);
    // With a descent of -10, the bottom of 'g' must lie below -5 but no lower than -11.
    EXPECT_LT(g->offset.y, atlas.descent() * 0.5f);
    EXPECT_GE(g->offset.y, atlas.descent() - 1.0f);
}

namespace {

// The shipped font's bytes, to damage in a temporary folder.
struct FontFiles {
    // Paths returned by Write point into this folder, so the FontFiles object must outlive any use
    // of them. The font member keeps the unaltered bytes: tests change copies and go on reading
    // offsets from the original.
    testing_support::TempFolder folder;
    std::vector<char> font;

    FontFiles() {
        std::ifstream in(UiAtlas::ShippedFontPath(), std::ios::binary);
        font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is returned, so the caller can open it at once. Binary mode keeps the
    // bytes from being translated.
    std::string Write(const char* name, const std::vector<char>& bytes) const {
        const std::string path = (folder.path() / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Reads size bytes with the highest first, as font files store numbers: 01 02 gives 258. The
    // cast to an unsigned byte stops a negative char from filling the upper bits with ones. The
    // caller keeps the range within the buffer.
    std::uint32_t Read(const std::vector<char>& bytes, std::size_t at, int size) const {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
        return value;
    }
    // Counterpart of Read for two bytes: 0x7FFF is stored as 7F FF. Bits above the lower sixteen
    // are dropped.
    void Put16(std::vector<char>& bytes, std::size_t at, std::uint32_t value) const {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value);
    }
    // Where a table starts in the font file.
    std::size_t Table(const char* tag) const {
        // Walks the table directory, whose 16-byte entries follow a 12-byte header. Entry 2 starts
        // at byte 44, and the table's position is read at byte 52. The tag must have exactly four
        // characters, or it never matches.
        const std::uint32_t count = Read(font, 4, 2);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t entry = 12 + 16 * i;
            if (std::string(font.data() + entry, 4) == tag) return Read(font, entry + 8, 4);
        }
        ADD_FAILURE() << "no " << tag << " table";
        return 0;
    }
};

}  // namespace

TEST(UiAtlasFont, AnUnusableFontLeavesTextOutButShapesIn) {
    FontFiles files;
    ASSERT_GT(files.font.size(), 100000u);
    const std::string text = "not a font at all, just words";
    std::vector<char> tooManyTables = files.font;
    // Claims 65535 tables, whose directory alone would need 12 + 65535 * 16 = 1,048,572 bytes.
    files.Put16(tooManyTables, 4, 0xFFFF);
    // Every glyph claims far more contours than its bytes hold.
    std::vector<char> badOutlines = files.font;
    {
        const std::size_t loca = files.Table("loca"), glyf = files.Table("glyf");
        // Selects the layout of the glyph offsets: four-byte values used as they are, or two-byte
        // values stored halved, so a stored 50 means byte 100.
        const bool longOffsets = files.Read(files.font, files.Table("head") + 50, 2) != 0;
        const std::uint32_t glyphs = files.Read(files.font, files.Table("maxp") + 4, 2);
        for (std::uint32_t g = 0; g < glyphs; ++g) {
            const std::size_t at =
                longOffsets ? files.Read(files.font, loca + 4 * g, 4) : 2 * files.Read(files.font, loca + 2 * g, 2);
            // 0x7FFF is the largest positive value of the signed contour count. 0xFFFF would read
            // as -1, which marks a composite glyph instead. Offsets come from the intact font, so
            // earlier writes cannot disturb the walk.
            files.Put16(badOutlines, glyf + at, 0x7FFF);
        }
    }
    // The character map's search hints send its lookup far past the map.
    std::vector<char> badSearch = files.font;
    {
        const std::size_t cmap = files.Table("cmap");
        const std::uint32_t records = files.Read(files.font, cmap + 2, 2);
        for (std::uint32_t r = 0; r < records; ++r) {
            // The subtable's position is counted from the start of the map and sits in the second
            // half of an 8-byte record: for record 1 it is read at cmap + 16. Subtables of formats
            // other than 4 are left as they are, because the patched field belongs to that layout.
            const std::size_t sub = cmap + files.Read(files.font, cmap + 4 + 8 * r + 4, 4);
            if (files.Read(files.font, sub, 2) == 4) files.Put16(badSearch, sub + 12, 0xFFFE);
        }
    }

    struct Case {
        std::string path;
        const char* because;
    };
    // The Write calls run while this array is being built, so the damaged files exist before the
    // first atlas is constructed. "missing.ttf" is named but not written.
    const Case cases[] = {
        {(files.folder.path() / "missing.ttf").string(), "cannot read"},
        {files.folder.path().string(), "cannot read"},  // a folder, not a file
        {files.Write("empty.ttf", {}), "empty"},
        {files.Write("words.ttf", std::vector<char>(text.begin(), text.end())), "not a TrueType font"},
        {files.Write("short.ttf", std::vector<char>(files.font.begin(), files.font.begin() + 4000)), "cut off"},
        {files.Write("half.ttf", std::vector<char>(files.font.begin(), files.font.begin() + 300000)), "cut off"},
        {files.Write("tables.ttf", tooManyTables), "directory"},
        {files.Write("outlines.ttf", badOutlines), "damaged"},
        {files.Write("search.ttf", badSearch), "character map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Declared before the atlas so that it catches what the constructor logs, and made anew
        // for each case so that exactly one error is expected each time.
        engine::LogCapture log;
        const UiAtlas atlas(c.path);
        EXPECT_FALSE(atlas.hasFont());
        EXPECT_NE(atlas.fontError().find(c.path), std::string::npos) << atlas.fontError();
        EXPECT_NE(atlas.fontError().find(c.because), std::string::npos) << atlas.fontError();
        const auto errors = log.Lines(engine::LogLevel::Error);
        // Fatal, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], atlas.fontError());
        EXPECT_EQ(atlas.FindGlyph(U'A'), nullptr);
        // Without a font even the question mark is absent, so there is no fallback glyph to draw.
        EXPECT_EQ(atlas.FindGlyph(U'?'), nullptr);
        EXPECT_EQ(AlphaIn(atlas, atlas.Shape(SpriteShape::Circle), 0.5f, 0.5f), 255);
        EXPECT_EQ(AlphaIn(atlas, atlas.Shape(SpriteShape::Ring), 0.5f, 0.5f), 0);
    }
}

TEST(UiAtlasFont, ADamagedKerningTableIsLeftOutWithAWarning) {
    FontFiles files;
    std::vector<char> bytes = files.font;
    files.Put16(bytes, files.Table("GPOS") + 8, 0xFFFF);  // the lookup list lies past the table
    const std::string path = files.Write("kerning.ttf", bytes);
    engine::LogCapture log;
    const UiAtlas atlas(path);
    EXPECT_TRUE(atlas.hasFont()) << atlas.fontError();
    // Damaged kerning must not cost the whole font: it is reported as a single warning that names
    // the file, while the glyphs stay available.
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    const auto warnings = log.Lines(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
    EXPECT_NE(atlas.FindGlyph(U'A'), nullptr);
}

TEST(UiAtlasFont, AFontGivenByPathIsUsed) {
    engine::LogCapture log;
    const UiAtlas atlas(UiAtlas::ShippedFontPath());
    EXPECT_TRUE(atlas.hasFont()) << atlas.fontError();
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    ASSERT_NE(atlas.FindGlyph(U'A'), nullptr);
    // Loading the shipped font through the path constructor must give the same metrics as the
    // shared atlas, which shows that both bake at the same size.
    EXPECT_FLOAT_EQ(atlas.FindGlyph(U'A')->advance, UiAtlas::Shared().FindGlyph(U'A')->advance);
}
