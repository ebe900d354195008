#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Checks a TrueType font file (or the first font of a collection) against everything the glyph rasteriser
// reads, so that a cut-off, foreign or damaged file is refused instead of read out of bounds. Holds a view of
// `data`, which must outlive it.
class TrueTypeCheck {
public:
    explicit TrueTypeCheck(const std::vector<std::uint8_t>& data);

    // Empty when the tables read for every glyph (directory, header, metrics, glyph index, character map) are
    // sound, else what is wrong. The other queries hold only then.
    const std::string& problem() const { return problem_; }
    int glyphCount() const { return static_cast<int>(glyphs_); }

    // Whether the outline of glyph `index` (and of the glyphs it is built from) lies whole inside the file.
    bool OutlineSound(int index) const { return OutlineSound(index, 0); }
    // Whether the kerning in the positioning table (GPOS) and in the older kerning table (kern) can be read.
    bool PositioningSound() const;
    bool KerningSound() const;

private:
    struct Table {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };

    bool Has(std::uint64_t offset, std::uint64_t length) const {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    // Big-endian reads; the caller checked the bytes are there.
    std::uint32_t U16(std::uint64_t at) const { return (std::uint32_t{data_[at]} << 8) | data_[at + 1]; }
    std::uint32_t U32(std::uint64_t at) const { return (U16(at) << 16) | U16(at + 2); }
    // Where glyph `index` starts in the outline table, from the glyph index (loca); glyphCount() gives the end of
    // the last glyph.
    std::uint64_t GlyphOffset(std::uint64_t index) const {
        const std::uint64_t at = loca_.offset + index * (longOffsets_ ? 4 : 2);
        return longOffsets_ ? std::uint64_t{U32(at)} : 2ull * U16(at);
    }

    std::string Check();
    std::string CheckCharacterMap() const;
    std::string CheckMapSubtable(std::uint64_t at, std::uint64_t room) const;
    bool OutlineSound(int index, int depth) const;
    bool PairPositioningSound(std::uint64_t table, std::uint64_t end) const;

    const std::vector<std::uint8_t>& data_;
    std::string problem_;
    Table cmap_, head_, hhea_, hmtx_, loca_, glyf_, maxp_, kern_, gpos_;
    std::uint32_t glyphs_ = 0;
    bool longOffsets_ = false;
};

}  // namespace engine
