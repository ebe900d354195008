/*
 * Builds one square coverage image from code-made shapes, a white patch and a font's glyphs, and
 * answers lookups into it. The constructor bakes the font, lists the items, packs them, draws each
 * one while recording its region, and sorts the kerning. Items are matched to their places by
 * position alone, so listing and drawing must keep the same order. A font that fails to load or
 * fit leaves the shapes usable, no glyphs and a message in fontError_. The Texture is made on the
 * first call of texture().
 */
#include "platform/ui/ui_atlas.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/asset/asset_path.h"
#include "platform/core/debug.h"
#include "platform/ui/font_bake.h"
#include "platform/ui/shelf_packer.h"
#include "platform/ui/sprite_shapes.h"

namespace engine {

namespace {

constexpr float kBakeSize = 64.0f;
constexpr int kGutter = 2;
constexpr int kWhiteSize = 8;
constexpr int kShapeCount = static_cast<int>(SpriteShape::Texture);  // the code-made shapes come before it
constexpr int kMinAtlasSize = 256;
constexpr int kMaxAtlasSize = 4096;

// ASCII, Latin-1 and a few marks texts use: dashes, quotes, bullet, ellipsis, euro. Ascending, which keeps
// the glyph list sorted for FindGlyph.
std::vector<char32_t> BakedCodePoints() {
    std::vector<char32_t> points;
    for (char32_t c = 32; c <= 126; ++c) points.push_back(c);
    for (char32_t c = 160; c <= 255; ++c) points.push_back(c);
    for (const char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) {
        points.push_back(c);
    }
    return points;
}

// The left character fills the upper half, so sorted keys run by left, then by right. 'A' (65)
// before 'V' (86) gives 0x0000004100000056.
std::uint64_t PairKey(char32_t left, char32_t right) { return (std::uint64_t{left} << 32) | right; }

// An item's place in the atlas as a region; a solid one's UVs sit on its outer texel centres, so filtering
// never reaches past it.
AtlasRegion RegionOf(const PackItem& item, int atlasSize, bool solid) {
    // A solid item 8 wide at x = 10 in a 256 atlas spans 10.5/256 to 17.5/256; one that is not
    // solid spans 10/256 to 18/256.
    const float inset = solid ? 0.5f : 0.0f;
    const float s = static_cast<float>(atlasSize);
    AtlasRegion region;
    region.size = {static_cast<float>(item.width), static_cast<float>(item.height)};
    // An empty item, such as the glyph of a space, keeps its size but leaves the UVs at their
    // defaults.
    if (item.width <= 0 || item.height <= 0) return region;
    region.uvMin = {(static_cast<float>(item.x) + inset) / s, (static_cast<float>(item.y) + inset) / s};
    region.uvMax = {(static_cast<float>(item.x + item.width) - inset) / s,
                    (static_cast<float>(item.y + item.height) - inset) / s};
    return region;
}

void SetAlpha(std::vector<std::uint8_t>& alpha, int atlasSize, int x, int y, float coverage) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(atlasSize) + static_cast<std::size_t>(x);
    // Adding 0.5 rounds to the nearest step instead of cutting down: coverage 0.5 gives 128.
    alpha[at] = static_cast<std::uint8_t>(std::clamp(coverage, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The smallest square atlas the items fit, placing them; 0 when none up to the largest does.
int PackSmallest(std::vector<PackItem>& items) {
    for (int size = kMinAtlasSize; size <= kMaxAtlasSize; size *= 2) {
        if (PackShelves(items, size, kGutter)) return size;
    }
    return 0;
}

void DrawShape(SpriteShape shape, const PackItem& item, std::vector<std::uint8_t>& alpha, int atlasSize) {
    for (int y = 0; y < item.height; ++y) {
        for (int x = 0; x < item.width; ++x) {
            const Vector2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            SetAlpha(alpha, atlasSize, item.x + x, item.y + y, ShapeCoverage(shape, centre));
        }
    }
}

void DrawGlyph(const BakedGlyph& glyph, const PackItem& item, std::vector<std::uint8_t>& alpha, int atlasSize) {
    for (int row = 0; row < glyph.height; ++row) {
        // Turns the glyph upright for an atlas whose rows count upward: at height 10, row 0 lands
        // on item.y + 9 and row 9 on item.y.
        const int y = item.y + glyph.height - 1 - row;  // the bitmap's rows run top to bottom
        for (int x = 0; x < glyph.width; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(glyph.width) + static_cast<std::size_t>(x);
            SetAlpha(alpha, atlasSize, item.x + x, y, static_cast<float>(glyph.coverage[at]) / 255.0f);
        }
    }
}

}  // namespace

// Built on the first call and shared by every later one, so that first call pays for baking and
// packing.
const UiAtlas& UiAtlas::Shared() {
    static const UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas(const std::string& fontPath) {
    static std::uint64_t atlases = 0;
    serial_ = ++atlases;
    const std::string path = fontPath.empty() ? ShippedFontPath() : fontPath;
    BakedFont font;
    const std::string problem = path.empty() ? "the shipped font assets/fonts/DejaVuSans-Bold.ttf was not found"
                                             : BakeFontFile(path, kBakeSize, BakedCodePoints(), font);
    // Emptying the font lets the rest of the constructor run unchanged: the glyph and kerning
    // loops find nothing, and the shapes are still made.
    if (!problem.empty()) {
        fontError_ = "UI atlas: " + problem + "; texts will not show";
        Debug::LogError(fontError_);
        font = {};
    }

    // Items: the shapes in enum order, the white patch, then the glyphs.
    std::vector<PackItem> items;
    for (int i = 0; i < kShapeCount; ++i) {
        const int size = FootprintOf(static_cast<SpriteShape>(i)).size;
        items.push_back({size, size});
    }
    // The white patch sits at index kShapeCount and glyph g at kShapeCount + 1 + g; the drawing
    // code below relies on these positions.
    items.push_back({kWhiteSize, kWhiteSize});
    for (const BakedGlyph& glyph : font.glyphs) items.push_back({glyph.width, glyph.height});

    int atlasSize = PackSmallest(items);
    if (atlasSize == 0) {
        fontError_ = "UI atlas: the glyphs of '" + path + "' do not fit a " + std::to_string(kMaxAtlasSize) +
                     " pixel texture; texts will not show";
        Debug::LogError(fontError_);
        font = {};
        // Keeps the shapes and the white patch and packs them afresh, since the failed attempt
        // left no places to use.
        items.resize(kShapeCount + 1);
        atlasSize = PackSmallest(items);
    }

    // Coverage only: the atlas is white everywhere, so filtering at a shape's edge fades its alpha and never
    // darkens the tint.
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(atlasSize) * static_cast<std::size_t>(atlasSize), 0);

    for (int i = 0; i < kShapeCount; ++i) {
        const auto shape = static_cast<SpriteShape>(i);
        const ShapeFootprint footprint = FootprintOf(shape);
        const PackItem& item = items[static_cast<std::size_t>(i)];
        DrawShape(shape, item, alpha, atlasSize);
        AtlasRegion region = RegionOf(item, atlasSize, footprint.solid);
        region.border = {footprint.border, footprint.border, footprint.border, footprint.border};
        // Shape() looks regions up by enum value, so they must be added in enum order.
        shapes_.push_back(region);
    }

    DrawShape(SpriteShape::Rectangle, items[kShapeCount], alpha, atlasSize);  // the white patch is solid too
    white_ = RegionOf(items[kShapeCount], atlasSize, true);

    for (std::size_t g = 0; g < font.glyphs.size(); ++g) {
        const BakedGlyph& baked = font.glyphs[g];
        const PackItem& item = items[kShapeCount + 1 + g];
        DrawGlyph(baked, item, alpha, atlasSize);
        Glyph glyph;
        glyph.region = RegionOf(item, atlasSize, false);
        glyph.offset = {static_cast<float>(baked.left), static_cast<float>(baked.bottom)};
        glyph.size = {static_cast<float>(baked.width), static_cast<float>(baked.height)};
        glyph.advance = baked.advance;
        // codePoints_ and glyphs_ run in parallel: FindGlyph searches the first and uses the
        // position in the second, so both must grow together.
        codePoints_.push_back(baked.codePoint);
        glyphs_.push_back(glyph);
    }

    for (const KerningPair& pair : font.kerning) kerning_.emplace_back(PairKey(pair.left, pair.right), pair.amount);
    // Kerning() searches by halves and needs this order. Should a pair occur twice, the smaller
    // amount sorts first and is the one found.
    std::sort(kerning_.begin(), kerning_.end());

    hasFont_ = !glyphs_.empty();
    if (hasFont_) {
        bakeSize_ = kBakeSize;
        ascent_ = font.ascent;
        descent_ = font.descent;
        lineGap_ = font.lineGap;
    }

    pixels_ = std::move(alpha);
    size_ = atlasSize;
}

// Makes the texture once and keeps it. The pixels are handed over with std::move, so pixels_ must
// not be counted on afterwards and texture_ cannot be rebuilt from it.
const std::shared_ptr<Texture>& UiAtlas::texture() const {
    if (!texture_) {
        texture_ = std::make_shared<Texture>(size_, size_, std::move(pixels_), "UiAtlas", TextureFormat::Coverage);
        texture_->wrap = TextureWrap::Clamp;
        texture_->filter = TextureFilter::Bilinear;
    }
    return texture_;
}

// SpriteShape::Texture has no region of its own; it and any value past it get the white patch.
const AtlasRegion& UiAtlas::Shape(SpriteShape shape) const {
    const auto index = static_cast<std::size_t>(shape);
    return index < shapes_.size() ? shapes_[index] : white_;
}

// Returns null for a character that was not baked. The pointer leads into glyphs_, so it must not
// outlive the atlas.
const Glyph* UiAtlas::FindGlyph(char32_t codePoint) const {
    const auto it = std::lower_bound(codePoints_.begin(), codePoints_.end(), codePoint);
    if (it == codePoints_.end() || *it != codePoint) return nullptr;
    return &glyphs_[static_cast<std::size_t>(it - codePoints_.begin())];
}

// Order matters, as left and right make different keys. A pair without an entry gives 0.
float UiAtlas::Kerning(char32_t left, char32_t right) const {
    const std::uint64_t key = PairKey(left, right);
    const auto it =
        std::lower_bound(kerning_.begin(), kerning_.end(), key,
                         [](const std::pair<std::uint64_t, float>& p, std::uint64_t k) { return p.first < k; });
    return it != kerning_.end() && it->first == key ? it->second : 0.0f;
}

// Prefers the font among the assets and falls back to the system's copy. The error_code overload
// makes a failed lookup count as "not there" instead of throwing; the empty result is what the
// constructor reports as not found.
std::string UiAtlas::ShippedFontPath() {
    if (std::string shipped = FindAsset("fonts/DejaVuSans-Bold.ttf"); !shipped.empty()) return shipped;
    std::error_code error;
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return std::filesystem::is_regular_file(system, error) ? system.string() : std::string();
}

}  // namespace engine
