#include "platform/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/ui/utf8.h"

namespace engine {

namespace {

constexpr std::size_t kEnd = std::string_view::npos;

// The glyphs of one layout at one size: the font's, with '?' for code points it lacks.
class Face {
public:
    Face(const UiAtlas& atlas, float fontSize)
        : atlas_(atlas), fallback_(atlas.FindGlyph(U'?')), scale_(fontSize / (atlas.ascent() - atlas.descent())) {}

    float scale() const { return scale_; }
    float lineHeight() const { return (atlas_.ascent() - atlas_.descent() + atlas_.lineGap()) * scale_; }
    float ascent() const { return atlas_.ascent() * scale_; }

    // The code point at `pos` as drawn, moving `pos` past it: tabs are spaces, missing ones '?'. Null glyph for
    // what draws nothing at all (a carriage return, or '?' missing too); a newline gives its code point and null.
    const Glyph* Next(std::string_view text, std::size_t& pos, char32_t& codePoint) const {
        codePoint = DecodeUtf8(text, pos);
        if (codePoint == U'\n' || codePoint == U'\r') return nullptr;
        if (codePoint == U'\t') codePoint = U' ';
        if (const Glyph* glyph = atlas_.FindGlyph(codePoint)) return glyph;
        codePoint = U'?';
        return fallback_;
    }
    // The kerning before `codePoint` after `previous` (0: none), in canvas units.
    float Kern(char32_t previous, char32_t codePoint) const {
        return previous != 0 ? atlas_.Kerning(previous, codePoint) * scale_ : 0.0f;
    }

private:
    const UiAtlas& atlas_;
    const Glyph* fallback_;
    float scale_;
};

// One laid-out line: the bytes it draws [begin, end), where the next line starts (kEnd after the last), and its
// width to the end of its last visible glyph's advance.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = kEnd;
    float width = 0.0f;
};

// The line starting at `begin`: up to a '\n', or (when maxWidth > 0) up to the last space before the glyph that
// would pass maxWidth, so long as a word is on the line before it. Spaces at a wrap are dropped.
Line BreakLine(const Face& face, std::string_view text, std::size_t begin, float maxWidth) {
    constexpr float kSlack = 1e-3f;  // a line exactly as wide as the rectangle still fits
    Line line{begin, begin, kEnd, 0.0f};
    Line wrapped;
    bool canWrap = false;  // a space follows a word on this line
    bool inSpaces = false;
    bool hasWord = false;
    float pen = 0.0f;
    char32_t previous = 0;
    for (std::size_t pos = begin; pos < text.size();) {
        const std::size_t at = pos;
        char32_t codePoint = 0;
        const Glyph* glyph = face.Next(text, pos, codePoint);
        if (codePoint == U'\n') {
            line.next = pos;
            return line;
        }
        if (!glyph) continue;
        const float right = pen + face.Kern(previous, codePoint) + glyph->advance * face.scale();
        if (codePoint == U' ') {
            if (hasWord && !inSpaces) {
                wrapped = Line{begin, line.end, kEnd, line.width};
                canWrap = true;
            }
            inSpaces = true;
        } else {
            if (inSpaces && canWrap) wrapped.next = at;  // the word after the spaces starts here
            inSpaces = false;
            if (maxWidth > 0.0f && canWrap && right > maxWidth + kSlack) return wrapped;
            hasWord = true;
            line.end = pos;
            line.width = right;
        }
        pen = right;
        previous = codePoint;
    }
    return line;
}

// The lines of the text, passed to `visit` in order; how many there are.
template <typename Visit>
int ForEachLine(const Face& face, std::string_view text, float maxWidth, Visit&& visit) {
    int count = 0;
    for (std::size_t begin = 0; begin != kEnd;) {
        const Line line = BreakLine(face, text, begin, maxWidth);
        visit(line, count++);
        begin = line.next;
    }
    return count;
}

bool CanLayOut(const UiAtlas& atlas, std::string_view utf8, float fontSize) {
    return atlas.hasFont() && !utf8.empty() && std::isfinite(fontSize) && fontSize > 0.0f &&
           atlas.ascent() - atlas.descent() > 0.0f;
}

}  // namespace

void LayoutText(const UiAtlas& atlas, std::string_view utf8, float fontSize, TextAnchor alignment, const Rect& rect,
                std::vector<GlyphQuad>& out) {
    if (!CanLayOut(atlas, utf8, fontSize)) return;
    const Face face(atlas, fontSize);
    const float maxWidth = rect.width;
    const int lines = ForEachLine(face, utf8, maxWidth, [](const Line&, int) {});

    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const float block = static_cast<float>(lines - 1) * face.lineHeight() + fontSize;
    float top = rect.y + rect.height;
    if (row == 1) top = rect.y + rect.height * 0.5f + block * 0.5f;
    if (row == 2) top = rect.y + block;
    const float firstBaseline = top - face.ascent();

    ForEachLine(face, utf8, maxWidth, [&](const Line& line, int index) {
        float pen = rect.x;
        if (column == 1) pen += (rect.width - line.width) * 0.5f;
        if (column == 2) pen += rect.width - line.width;
        const float baseline = firstBaseline - static_cast<float>(index) * face.lineHeight();
        char32_t previous = 0;
        for (std::size_t pos = line.begin; pos < line.end;) {
            char32_t codePoint = 0;
            const Glyph* glyph = face.Next(utf8, pos, codePoint);
            if (!glyph) continue;
            pen += face.Kern(previous, codePoint);
            previous = codePoint;
            if (glyph->size.x > 0.0f && glyph->size.y > 0.0f) {
                const Vector2 min{pen + glyph->offset.x * face.scale(), baseline + glyph->offset.y * face.scale()};
                out.push_back({min, min + glyph->size * face.scale(), glyph->region.uvMin, glyph->region.uvMax});
            }
            pen += glyph->advance * face.scale();
        }
    });
}

Vector2 MeasureText(const UiAtlas& atlas, std::string_view utf8, float fontSize) {
    if (!CanLayOut(atlas, utf8, fontSize)) return {};
    const Face face(atlas, fontSize);
    float width = 0.0f;
    const int lines =
        ForEachLine(face, utf8, 0.0f, [&](const Line& line, int) { width = std::max(width, line.width); });
    return {width, static_cast<float>(lines - 1) * face.lineHeight() + fontSize};
}

}  // namespace engine
