#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/debug.h"

using engine::GlyphQuad;
using engine::Rect;
using engine::TextAnchor;
using engine::UiAtlas;
using engine::Vector2;

namespace {

constexpr float kSize = 40.0f;

// Lays texts out with the shared atlas and reads back where their glyphs went.
struct Layout {
    const UiAtlas& atlas = UiAtlas::Shared();
    std::vector<GlyphQuad> quads;

    Layout() { EXPECT_TRUE(atlas.hasFont()) << atlas.fontError(); }

    const std::vector<GlyphQuad>& Run(std::string_view text, const Rect& rect,
                                      TextAnchor alignment = TextAnchor::UpperLeft, float size = kSize) {
        quads.clear();
        engine::LayoutText(atlas, text, size, alignment, rect, quads);
        return quads;
    }
    float scale(float size = kSize) const { return size / (atlas.ascent() - atlas.descent()); }
    float lineHeight(float size = kSize) const {
        return (atlas.ascent() - atlas.descent() + atlas.lineGap()) * scale(size);
    }
    float Width(std::string_view text) const { return engine::MeasureText(atlas, text, kSize).x; }
    const engine::Glyph& Glyph(char32_t c) const {
        const engine::Glyph* g = atlas.FindGlyph(c);
        EXPECT_NE(g, nullptr);
        return *g;
    }
    // Where a glyph's quad starts for a pen at `pen`.
    float QuadLeft(char32_t c, float pen) const { return pen + Glyph(c).offset.x * scale(); }

    // How many quads each line holds, lines counted down from `top` (upper-aligned text).
    std::vector<int> QuadsPerLine(float top) const {
        std::vector<int> counts;
        for (const GlyphQuad& q : quads) {
            const float middle = (q.min.y + q.max.y) * 0.5f;
            const auto line = static_cast<std::size_t>(std::floor((top - middle) / lineHeight()));
            if (counts.size() <= line) counts.resize(line + 1, 0);
            ++counts[line];
        }
        return counts;
    }
};

struct Bounds {
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
};

Bounds BoundsOf(const std::vector<GlyphQuad>& quads) {
    Bounds b;
    for (const GlyphQuad& q : quads) {
        b.min = {std::min(b.min.x, q.min.x), std::min(b.min.y, q.min.y)};
        b.max = {std::max(b.max.x, q.max.x), std::max(b.max.y, q.max.y)};
    }
    return b;
}

}  // namespace

TEST(TextLayout, AlignmentPlacesTheLinesInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    Layout f;
    const Rect rect{100.0f, 50.0f, 600.0f, 300.0f};
    const float s = f.scale();
    const float shortLine = f.Width("Hi");
    const float longLine = f.Width("HHHH");
    const float block = f.lineHeight() + kSize;  // two lines, from the first's ascent to the second's descent
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const auto& quads = f.Run("Hi\nHHHH", rect, c.anchor);
        ASSERT_EQ(quads.size(), 6u);

        float top = rect.y + rect.height;
        if (c.row == 1) top = rect.y + rect.height * 0.5f + block * 0.5f;
        if (c.row == 2) top = rect.y + block;
        const float baseline = top - f.atlas.ascent() * s;
        EXPECT_NEAR(quads[0].min.y, baseline + f.Glyph(U'H').offset.y * s, 1e-3f);
        EXPECT_NEAR(quads[2].min.y, baseline - f.lineHeight() + f.Glyph(U'H').offset.y * s, 1e-3f);
        if (c.row == 2) {  // the last line's descent sits on the rectangle's bottom
            EXPECT_NEAR(baseline - f.lineHeight() + f.atlas.descent() * s, rect.y, 1e-3f);
        }

        // Each line is aligned by its own width.
        for (const auto& [first, width] : {std::pair{0, shortLine}, std::pair{2, longLine}}) {
            float pen = rect.x;
            if (c.column == 1) pen += (rect.width - width) * 0.5f;
            if (c.column == 2) pen += rect.width - width;
            EXPECT_NEAR(quads[static_cast<std::size_t>(first)].min.x, f.QuadLeft(U'H', pen), 1e-3f) << first;
        }
    }
}

TEST(TextLayout, GlyphsFollowThePenWithKerningAndSpacesDrawNothing) {
    Layout f;
    const float s = f.scale();
    ASSERT_NE(f.atlas.Kerning(U'A', U'V'), 0.0f);
    const auto& quads = f.Run("AV A", {0, 0, 0, 100});
    ASSERT_EQ(quads.size(), 3u);

    float pen = 0.0f;
    EXPECT_NEAR(quads[0].min.x, f.QuadLeft(U'A', pen), 1e-3f);
    pen += (f.Glyph(U'A').advance + f.atlas.Kerning(U'A', U'V')) * s;
    EXPECT_NEAR(quads[1].min.x, f.QuadLeft(U'V', pen), 1e-3f);
    pen +=
        (f.Glyph(U'V').advance + f.atlas.Kerning(U'V', U' ') + f.Glyph(U' ').advance + f.atlas.Kerning(U' ', U'A')) * s;
    EXPECT_NEAR(quads[2].min.x, f.QuadLeft(U'A', pen), 1e-3f);

    // Quads are the glyphs scaled from the bake size, with the glyph's place in the atlas.
    const engine::Glyph& v = f.Glyph(U'V');
    EXPECT_NEAR(quads[1].max.x - quads[1].min.x, v.size.x * s, 1e-3f);
    EXPECT_NEAR(quads[1].max.y - quads[1].min.y, v.size.y * s, 1e-3f);
    EXPECT_EQ(quads[1].uvMin, v.region.uvMin);
    EXPECT_EQ(quads[1].uvMax, v.region.uvMax);
}

TEST(TextLayout, WrapsBetweenWordsAndKeepsLongWordsWhole) {
    Layout f;
    struct Case {
        const char* text;
        float width;
        std::vector<int> quadsPerLine;
    };
    const Case cases[] = {
        {"one two three", f.Width("one two") + 1.0f, {6, 5}},
        {"one two three", f.Width("one two"), {6, 5}},  // a line exactly as wide as the rectangle fits
        {"one two three", f.Width("one") + 1.0f, {3, 3, 5}},
        {"one two three", 0.0f, {11}},  // no width: no wrapping
        {"a extraordinarily b", f.Width("ext"), {1, 15, 1}},
        {"extraordinarily a", f.Width("ext"), {15, 1}},
        {"one    two", f.Width("one") + 1.0f, {3, 3}},
        {"one two\nthree four", f.Width("three") + 1.0f, {3, 3, 5, 4}},
        {"  indented text", f.Width("  indented") + 1.0f, {8, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
        f.Run(c.text, {0.0f, 0.0f, c.width, 1000.0f});
        EXPECT_EQ(f.QuadsPerLine(1000.0f), c.quadsPerLine);
    }

    // Wrapped lines start at the left edge: the spaces at the break are dropped.
    const auto& quads = f.Run("one    two", {0.0f, 0.0f, f.Width("one") + 1.0f, 1000.0f});
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_NEAR(quads[3].min.x, f.QuadLeft(U't', 0.0f), 1e-3f);
}

TEST(TextLayout, WrappedLinesAreAlignedByTheirOwnWidth) {
    Layout f;
    const float width = f.Width("one two") + 30.0f;
    const auto& quads = f.Run("one two three", {0.0f, 0.0f, width, 1000.0f}, TextAnchor::UpperCenter);
    ASSERT_EQ(quads.size(), 11u);
    EXPECT_NEAR(quads[0].min.x, f.QuadLeft(U'o', (width - f.Width("one two")) * 0.5f), 1e-3f);
    EXPECT_NEAR(quads[6].min.x, f.QuadLeft(U't', (width - f.Width("three")) * 0.5f), 1e-3f);
}

TEST(TextLayout, NewlinesStartLinesOneLineHeightApart) {
    Layout f;
    const Rect rect{0.0f, 0.0f, 500.0f, 500.0f};
    const auto& quads = f.Run("A\nA\n\nA", rect);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, f.lineHeight(), 1e-3f);
    EXPECT_NEAR(quads[1].min.y - quads[2].min.y, 2.0f * f.lineHeight(), 1e-3f);
    EXPECT_NEAR(quads[0].min.x, quads[1].min.x, 1e-4f);
    EXPECT_GE(f.lineHeight(), kSize);

    // A trailing newline is an empty last line: bottom-aligned, the text above it moves up a line.
    const float alone = f.Run("A", rect, TextAnchor::LowerLeft)[0].min.y;
    const float withNewline = f.Run("A\n", rect, TextAnchor::LowerLeft)[0].min.y;
    EXPECT_NEAR(withNewline - alone, f.lineHeight(), 1e-3f);
    // Carriage returns draw nothing, so files with Windows line ends lay out the same.
    EXPECT_EQ(f.Run("A\r\nA", rect).size(), 2u);
    EXPECT_NEAR(f.quads[0].min.y - f.quads[1].min.y, f.lineHeight(), 1e-3f);
}

TEST(TextLayout, MalformedUtf8AndMissingCodePointsDrawAsQuestionMarks) {
    struct Case {
        const char* text;
        std::size_t quads;
        std::size_t questionMarks;
    };
    const Case cases[] = {
        {"\xFF", 1, 1},
        {"\x80\x80", 2, 2},                      // stray continuation bytes
        {"a\xC3", 2, 1},                         // cut off at the end
        {"\xE2\x82z", 2, 1},                     // a cut-off euro sign, then a letter
        {"\xC0\xAF", 2, 2},                      // overlong '/'
        {"\xED\xA0\x80", 3, 3},                  // a surrogate half
        {"\xF4\x90\x80\x80", 4, 4},              // past U+10FFFF
        {"\xE4\xB8\xAD", 1, 1},                  // a valid code point the font lacks
        {"\xF0\x9F\x98\x80!", 2, 1},             // an emoji, then a mark the font has
        {"\xC3\xA9\xE2\x82\xAC\xC2\xB0", 3, 0},  // e acute, euro, degree: all baked
        {"?", 1, 1},
    };
    Layout f;
    const engine::Glyph& question = f.Glyph(U'?');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto& quads = f.Run(c.text, {0, 0, 0, 100});
        EXPECT_EQ(quads.size(), c.quads);
        const auto marks = std::count_if(quads.begin(), quads.end(),
                                         [&](const GlyphQuad& q) { return q.uvMin == question.region.uvMin; });
        EXPECT_EQ(static_cast<std::size_t>(marks), c.questionMarks);
    }
}

TEST(TextLayout, NothingToDrawLeavesTheOutputAsItWas) {
    Layout f;
    const GlyphQuad kept{{1, 2}, {3, 4}, {0, 0}, {1, 1}};
    const auto layOut = [&](const UiAtlas& atlas, std::string_view text, float size) {
        std::vector<GlyphQuad> out{kept};
        engine::LayoutText(atlas, text, size, TextAnchor::MiddleCenter, {0, 0, 100, 100}, out);
        return out;
    };
    EXPECT_EQ(layOut(f.atlas, "", kSize).size(), 1u);
    EXPECT_EQ(layOut(f.atlas, "   ", kSize).size(), 1u);
    EXPECT_EQ(layOut(f.atlas, "\n\n", kSize).size(), 1u);
    EXPECT_EQ(layOut(f.atlas, "A", 0.0f).size(), 1u);
    EXPECT_EQ(layOut(f.atlas, "A", -5.0f).size(), 1u);
    EXPECT_EQ(layOut(f.atlas, "A", std::numeric_limits<float>::quiet_NaN()).size(), 1u);
    EXPECT_EQ(engine::MeasureText(f.atlas, "", kSize), Vector2::zero);

    engine::LogCapture log;  // the atlas without a font says so once; laying text out stays quiet
    const UiAtlas noFont("/nonexistent/font.ttf");
    EXPECT_EQ(layOut(noFont, "A", kSize).size(), 1u);
    EXPECT_EQ(engine::MeasureText(noFont, "A", kSize), Vector2::zero);
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u);

    // Text is appended after what the output holds.
    const auto out = layOut(f.atlas, "AB", kSize);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].min, kept.min);
    EXPECT_EQ(out[0].max, kept.max);
}

TEST(TextLayout, MeasureMatchesTheLaidOutText) {
    Layout f;
    const Vector2 size = engine::MeasureText(f.atlas, "ab", kSize);
    const Bounds b = BoundsOf(f.Run("ab", {0, 0, 0, 100}));
    EXPECT_NEAR(size.x, b.max.x - b.min.x, 0.1f * kSize);
    EXPECT_FLOAT_EQ(size.y, kSize);

    const Vector2 two = engine::MeasureText(f.atlas, "ab\nabcd", kSize);
    EXPECT_FLOAT_EQ(two.x, f.Width("abcd"));
    EXPECT_NEAR(two.y, f.lineHeight() + kSize, 1e-3f);
    EXPECT_GT(f.Width("abcd"), f.Width("ab"));
    // Measuring never wraps, and trailing spaces take no width.
    EXPECT_FLOAT_EQ(f.Width("ab   "), f.Width("ab"));
    EXPECT_NEAR(engine::MeasureText(f.atlas, "ab", 2.0f * kSize).x, 2.0f * size.x, 1e-3f);
}
