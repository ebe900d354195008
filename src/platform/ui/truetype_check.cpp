/*
 * Walks a font file's big-endian tables and holds their offsets and counts against the bytes that
 * are really there. The constructor runs Check, which locates the tables, sets glyphs_ and
 * longOffsets_, makes sure the glyph index never runs backward and then goes through the Unicode
 * character maps; the first problem found ends the walk. The outline, positioning and kerning
 * queries build on that state, so they mean something only once problem() is empty. Outlines are
 * checked one glyph at a time on request, and a font without GPOS or kern passes those two
 * queries.
 */
#include "platform/ui/truetype_check.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Packs a four-letter table name as U32 reads it from the file: "head" becomes 0x68656164. Going
// through uint8_t first keeps a negative char from spreading its sign bit over the other letters.
constexpr std::uint32_t Tag(const char (&name)[5]) {
    return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
           (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

// Counted from 0 for the glyph asked about, so eight levels of parts may hang below it. The limit
// also ends the recursion when a glyph contains itself.
constexpr int kDeepestComponent = 8;  // glyphs built from glyphs built from ...

}  // namespace

// Check runs in the body, after the tables and glyphs_ have taken their defaults. problem_ is
// declared before them, so setting it in the initialiser list would let those defaults wipe what
// Check stores.
TrueTypeCheck::TrueTypeCheck(const std::vector<std::uint8_t>& data) : data_(data) { problem_ = Check(); }

std::string TrueTypeCheck::Check() {
    if (!Has(0, 12)) return "the file is too short to be a font";
    std::uint64_t start = 0;
    // In a collection the number of fonts sits at 8 and the offset of the first font at 12. Only
    // the directory is read relative to `start`; the table offsets in it count from the beginning
    // of the file either way.
    if (U32(0) == Tag("ttcf")) {
        if (!Has(0, 16) || U32(8) == 0) return "the font collection is empty";
        start = U32(12);
        if (!Has(start, 12)) return "the font collection's first font lies outside the file";
    }
    const std::uint32_t version = U32(start);
    if (version == Tag("OTTO")) return "the font has PostScript outlines; a TrueType font is needed";
    if (version != 0x00010000u && version != Tag("true")) return "the file is not a TrueType font";

    const std::uint32_t count = U16(start + 4);
    if (!Has(start + 12, 16ull * count)) return "the font's table directory runs past the end of the file";
    const std::pair<std::uint32_t, Table*> tables[] = {
        {Tag("cmap"), &cmap_}, {Tag("head"), &head_}, {Tag("hhea"), &hhea_},
        {Tag("hmtx"), &hmtx_}, {Tag("loca"), &loca_}, {Tag("glyf"), &glyf_},
        {Tag("maxp"), &maxp_}, {Tag("kern"), &kern_}, {Tag("GPOS"), &gpos_}};
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t entry = start + 12 + 16ull * i;
        const Table table{U32(entry + 8), U32(entry + 12)};
        // This holds for tables no slot wants too, so a shortened file is refused even if only an
        // unused table is cut.
        if (!Has(table.offset, table.length)) return "a font table runs past the end of the file (is it cut off?)";
        // The first table of a name counts, as for the rasteriser.
        for (const auto& [tag, slot] : tables) {
            if (U32(entry) == tag && slot->offset == 0) *slot = table;
        }
    }
    // kern and GPOS are left out because a font may lack them. Offset 0 stands for "absent" here
    // and in the queries for those two.
    for (const Table* t : {&cmap_, &head_, &hhea_, &hmtx_, &loca_, &glyf_, &maxp_}) {
        if (t->offset == 0 || t->length == 0) {
            return "the font lacks a table its glyphs need (cmap, head, hhea, hmtx, loca, glyf, maxp)";
        }
    }
    if (head_.length < 54 || hhea_.length < 36 || maxp_.length < 6) return "a font header table is too short";
    const auto ascent = static_cast<std::int16_t>(U16(hhea_.offset + 4));
    const auto descent = static_cast<std::int16_t>(U16(hhea_.offset + 6));
    // Descent is normally negative, hence the signed casts: 1900 and -480 give 2380, while -480
    // left unsigned would read as 65056 and make the height negative.
    if (ascent - descent <= 0) return "the font's line height is not positive";
    const std::uint32_t locFormat = U16(head_.offset + 50);
    if (locFormat > 1) return "the font's glyph index has an unknown format";
    // GlyphOffset depends on this flag, so it has to be set before the loop over the glyph index
    // below.
    longOffsets_ = locFormat == 1;

    glyphs_ = U16(maxp_.offset + 4);
    const std::uint32_t metrics = U16(hhea_.offset + 34);
    if (glyphs_ == 0 || metrics == 0 || metrics > glyphs_) return "the font's glyph counts do not agree";
    // The first `metrics` glyphs have 4 bytes each and the rest 2: 100 glyphs with 3 metrics need
    // 12 + 194 = 206 bytes.
    if (4ull * metrics + 2ull * (glyphs_ - metrics) > hmtx_.length) return "the font's glyph widths are cut short";

    // The index has one entry more than there are glyphs, since a glyph's length is the next entry
    // minus its own.
    if ((glyphs_ + 1ull) * (longOffsets_ ? 4 : 2) > loca_.length) return "the font's glyph index is cut short";
    std::uint64_t previous = 0;
    for (std::uint32_t i = 0; i <= glyphs_; ++i) {
        const std::uint64_t offset = GlyphOffset(i);
        // Offsets that never fall keep the unsigned subtraction in OutlineSound from wrapping, and
        // the upper bound keeps each glyph inside glyf. Equal neighbours are allowed and mean an
        // empty glyph.
        if (offset < previous || offset > glyf_.length) return "a glyph lies outside the font's outline table";
        previous = offset;
    }
    return CheckCharacterMap();
}

// Checks every Unicode subtable rather than stopping at the first good one, so the result does not
// depend on which of them a reader picks. One bad subtable refuses the font, and so does having
// none.
std::string TrueTypeCheck::CheckCharacterMap() const {
    if (cmap_.length < 4) return "the character map is too short";
    const std::uint32_t records = U16(cmap_.offset + 2);
    if (4 + 8ull * records > cmap_.length) return "the character map's records run past it";
    bool unicode = false;
    for (std::uint32_t i = 0; i < records; ++i) {
        const std::uint64_t record = cmap_.offset + 4 + 8ull * i;
        const std::uint32_t platform = U16(record);
        const std::uint32_t encoding = U16(record + 2);
        // Only Unicode maps are read: platform 0, or Windows' BMP (1) and full (10) encodings.
        if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
        // Subtable offsets count from the start of cmap, so what remains after the offset is the
        // room the subtable may use.
        const std::uint64_t offset = U32(record + 4);
        if (offset >= cmap_.length) return "a character map subtable lies outside the map";
        if (std::string problem = CheckMapSubtable(cmap_.offset + offset, cmap_.length - offset); !problem.empty()) {
            return problem;
        }
        unicode = true;
    }
    return unicode ? std::string() : "the font has no Unicode character map";
}

// `at` is a position in the file and `room` the bytes from there to the end of cmap. The caller
// made sure that room lies inside the file; each format checks its own header size before reading
// further.
std::string TrueTypeCheck::CheckMapSubtable(std::uint64_t at, std::uint64_t room) const {
    if (room < 4) return "a character map subtable is cut short";
    const std::uint32_t format = U16(at);
    switch (format) {
        case 0:
            return U16(at + 2) <= room ? std::string() : "a character map subtable runs past the map";
        case 6:
            if (room < 10 || 10 + 2ull * U16(at + 8) > room) return "a character map subtable runs past the map";
            return {};
        case 4: {
            if (room < 14) return "a character map subtable is cut short";
            const std::uint64_t length = U16(at + 2);
            const std::uint64_t segments = U16(at + 6) >> 1;
            // A 14-byte header, four arrays of 2 bytes per segment and 2 bytes of padding after
            // the first array make 16 + 8 * segments.
            if (length > room || segments == 0 || 16 + 8 * segments > length) {
                return "a character map subtable's segments run past it";
            }
            // The segment search follows the header's search hints: its farthest reach must stay in the ends.
            std::uint64_t search = 14 + 2ull * (U16(at + 12) >> 1);
            if (search + 2 > length) return "a character map subtable's search hints point outside it";
            search -= 2;
            std::uint64_t range = U16(at + 8) >> 1;
            // Takes the upward step every time to find the farthest position. With 5 segments and
            // hints 8, 2 and 2, search starts at 16, drops to 14, then goes to 18 and 20. The cap
            // of 32 loses nothing, as a 15-bit range has halved to 0 long before.
            for (std::uint32_t step = std::min<std::uint32_t>(U16(at + 10), 32); step > 0; --step) {
                range >>= 1;
                search += 2 * range;
                if (search + 2 > length) return "a character map subtable's search hints point outside it";
            }
            // Turns the farthest position back into a segment number: 20 gives (20 + 2 - 14) / 2 =
            // 4, the last of 5 segments. A larger number would index past the arrays even where
            // the bytes still lie in the subtable.
            if ((search + 2 - 14) / 2 >= segments) return "a character map subtable's search hints point outside it";
            for (std::uint64_t s = 0; s < segments; ++s) {
                const std::uint32_t end = U16(at + 14 + 2 * s);
                const std::uint32_t first = U16(at + 16 + 2 * segments + 2 * s);
                const std::uint64_t rangeOffsetAt = 16 + 6 * segments + 2 * s;
                const std::uint32_t rangeOffset = U16(at + rangeOffsetAt);
                // A range offset counts from the place where it is stored itself. The last
                // character of the segment reaches farthest, so testing its 2-byte entry covers
                // the others; offset 0 means no glyph array is used.
                if (rangeOffset != 0 && end >= first &&
                    rangeOffsetAt + rangeOffset + 2ull * (end - first) + 2 > length) {
                    return "a character map segment points outside its subtable";
                }
            }
            return {};
        }
        case 12:
        case 13: {
            if (room < 16) return "a character map subtable is cut short";
            const std::uint64_t length = U32(at + 4);
            // Groups take 12 bytes each after a 16-byte header. The product is formed in 64 bits,
            // so a huge 32-bit count cannot wrap to a small size.
            if (length > room || 16 + 12ull * U32(at + 12) > length)
                return "a character map subtable runs past the map";
            return {};
        }
        default:
            return "the character map's format " + std::to_string(format) + " is not supported";
    }
}

// Replays the outline's variable-length layout without decoding any coordinates. Composite glyphs
// call this again for each part with a greater depth; zero contours fall through to true, as no
// points follow.
bool TrueTypeCheck::OutlineSound(int index, int depth) const {
    if (index < 0 || static_cast<std::uint32_t>(index) >= glyphs_ || depth > kDeepestComponent) return false;
    const std::uint64_t begin = GlyphOffset(static_cast<std::uint64_t>(index));
    const std::uint64_t length = GlyphOffset(static_cast<std::uint64_t>(index) + 1) - begin;
    if (length == 0) return true;  // an empty glyph, such as a space
    if (length < 10) return false;
    const std::uint64_t g = glyf_.offset + begin;
    const auto contours = static_cast<std::int16_t>(U16(g));

    if (contours > 0) {
        const std::uint64_t n = static_cast<std::uint64_t>(contours);
        if (12 + 2 * n > length) return false;
        std::uint32_t previousEnd = 0;
        for (std::uint64_t c = 0; c < n; ++c) {
            const std::uint32_t end = U16(g + 10 + 2 * c);
            // Ends must strictly rise, which gives every contour at least one point and makes the
            // last end plus one the number of points.
            if (c > 0 && end <= previousEnd) return false;
            previousEnd = end;
        }
        const std::uint64_t points = previousEnd + 1ull;
        std::uint64_t at = 12 + 2 * n + U16(g + 10 + 2 * n);  // past the instructions
        std::uint64_t coordinateBytes = 0;
        std::uint32_t flags = 0, repeat = 0;
        for (std::uint64_t i = 0; i < points; ++i) {
            if (repeat == 0) {
                if (at >= length) return false;
                flags = data_[g + at++];
                // Bit 8 says the next byte tells how many more points share these flags. A flag
                // byte with count 3 thus covers 4 points in 2 bytes.
                if (flags & 8) {
                    if (at >= length) return false;
                    repeat = data_[g + at++];
                }
            } else {
                --repeat;
            }
            // Bit 2 makes x a single byte; otherwise bit 16 means x is unchanged and takes none,
            // and without it x takes 2. Bits 4 and 32 do the same for y, so a point needs 0 to 4
            // bytes.
            coordinateBytes += (flags & 2) ? 1 : ((flags & 16) ? 0 : 2);
            coordinateBytes += (flags & 4) ? 1 : ((flags & 32) ? 0 : 2);
        }
        if (at + coordinateBytes > length) return false;
        // A last contour of one off-curve point would have the rasteriser look one point past the end.
        const std::uint32_t lastStart = n == 1 ? 0 : U16(g + 10 + 2 * (n - 2)) + 1;
        // With two contours ending at 3 and 4, lastStart is 4 and equals previousEnd, so the last
        // contour is one point. `flags` still holds that point's flags after the loop, and bit 1
        // marks it as on the curve.
        return !(lastStart == previousEnd && (flags & 1) == 0);
    }
    if (contours < 0) {
        std::uint64_t at = 10;
        for (bool more = true; more;) {
            if (at + 4 > length) return false;
            const std::uint32_t flags = U16(g + at);
            const std::uint32_t part = U16(g + at + 2);
            at += 4;
            if ((flags & 2) == 0) return false;  // parts placed by matching points are not supported
            // Two offsets follow, as 16-bit values with bit 1 and as bytes without it. After them
            // comes a scale of 2 bytes, 4 for separate x and y, or 8 for a full matrix.
            at += (flags & 1) ? 4 : 2;
            if (flags & 8) {
                at += 2;
            } else if (flags & 64) {
                at += 4;
            } else if (flags & 128) {
                at += 8;
            }
            if (at > length || !OutlineSound(static_cast<int>(part), depth + 1)) return false;
            more = (flags & 32) != 0;
        }
    }
    return true;
}

// Follows GPOS from header to lookup list to lookups to pair subtables, each offset counting from
// the structure that holds it. Parts of kinds that are not read are passed over and do not fail
// the font.
bool TrueTypeCheck::PositioningSound() const {
    if (gpos_.offset == 0) return true;
    const std::uint64_t end = gpos_.offset + gpos_.length;
    const auto fits = [&](std::uint64_t at, std::uint64_t size) { return at <= end && size <= end - at; };
    if (!fits(gpos_.offset, 10)) return false;
    if (U16(gpos_.offset) != 1 || U16(gpos_.offset + 2) != 0) return true;  // other versions are not read
    const std::uint64_t list = gpos_.offset + U16(gpos_.offset + 8);
    // The count must itself be readable before it can size the list, hence the two tests in this
    // order.
    if (!fits(list, 2) || !fits(list, 2 + 2ull * U16(list))) return false;
    for (std::uint32_t i = 0, lookups = U16(list); i < lookups; ++i) {
        const std::uint64_t lookup = list + U16(list + 2 + 2ull * i);
        if (!fits(lookup, 6)) return false;
        if (U16(lookup) != 2) continue;  // only pair adjustments hold kerning
        const std::uint32_t subtables = U16(lookup + 4);
        if (!fits(lookup, 6 + 2ull * subtables)) return false;
        for (std::uint32_t s = 0; s < subtables; ++s) {
            if (!PairPositioningSound(lookup + U16(lookup + 6 + 2ull * s), end)) return false;
        }
    }
    return true;
}

// `table` is the subtable's position in the file and `end` the end of GPOS. The coverage table
// comes first because its highest index decides how many pair sets can be reached.
bool TrueTypeCheck::PairPositioningSound(std::uint64_t table, std::uint64_t end) const {
    const auto fits = [&](std::uint64_t at, std::uint64_t size) { return at <= end && size <= end - at; };
    if (!fits(table, 4)) return false;
    const std::uint64_t coverage = table + U16(table + 2);
    if (!fits(coverage, 4)) return false;
    // The highest index the coverage table can give a glyph.
    std::int64_t highest = -1;
    const std::uint32_t coverageFormat = U16(coverage);
    const std::uint32_t coverageCount = U16(coverage + 2);
    if (coverageFormat == 1) {
        if (!fits(coverage, 4 + 2ull * coverageCount)) return false;
        highest = static_cast<std::int64_t>(coverageCount) - 1;
    } else if (coverageFormat == 2) {
        if (!fits(coverage, 4 + 6ull * coverageCount)) return false;
        for (std::uint32_t r = 0; r < coverageCount; ++r) {
            const std::uint64_t range = coverage + 4 + 6ull * r;
            const std::uint32_t first = U16(range), last = U16(range + 2);
            // A range numbers its glyphs upward from its start index: glyphs 40 to 49 starting at
            // 5 reach index 14. Reversed ranges cover nothing and are skipped.
            if (last >= first) highest = std::max<std::int64_t>(highest, U16(range + 4) + (last - first));
        }
    }
    if (highest < 0) return true;  // no glyph is covered: nothing further is read

    if (!fits(table, 8)) return false;
    if (U16(table + 4) != 4 || U16(table + 6) != 0) return true;  // value formats that are not read
    const auto index = static_cast<std::uint64_t>(highest);
    switch (U16(table)) {
        case 1: {
            // Set offsets start at 10 with 2 bytes each, so the one for the highest index ends at
            // 12 + 2 * index; index 3 needs 18 bytes.
            if (!fits(table, 12 + 2 * index)) return false;
            const std::uint32_t sets = U16(table + 8);
            for (std::uint64_t i = 0; i <= index; ++i) {
                const std::uint64_t set = table + U16(table + 10 + 2 * i);
                if (!fits(set, 2)) return false;
                // Each pair takes 4 bytes, the second glyph and one value. Sets past the declared
                // number need only a readable count.
                if (i < sets && !fits(set, 2 + 4ull * U16(set))) return false;
            }
            return true;
        }
        case 2: {
            if (!fits(table, 16)) return false;
            for (const std::uint64_t offset : {U16(table + 8), U16(table + 10)}) {
                const std::uint64_t classes = table + offset;
                if (!fits(classes, 2)) return false;
                const std::uint32_t format = U16(classes);
                if (format == 1 && (!fits(classes, 6) || !fits(classes, 6 + 2ull * U16(classes + 4)))) return false;
                if (format == 2 && (!fits(classes, 4) || !fits(classes, 4 + 6ull * U16(classes + 2)))) return false;
            }
            // One 2-byte value for each pairing of a first class with a second: 10 by 12 classes
            // need 16 + 240 = 256 bytes.
            return fits(table, 16 + 2ull * U16(table + 12) * U16(table + 14));
        }
        default:
            return true;
    }
}

// Looks only at the first subtable of kern. Its pairs start at byte 18, after the table header and
// the subtable's own, and take 6 bytes each, so 100 pairs need 618 bytes.
bool TrueTypeCheck::KerningSound() const {
    if (kern_.offset == 0) return true;
    if (kern_.length < 4) return false;
    if (U16(kern_.offset + 2) < 1) return true;  // no subtables: nothing further is read
    if (kern_.length < 12) return false;
    if (U16(kern_.offset + 8) != 1) return true;  // only horizontal pair lists are read
    return 18 + 6ull * U16(kern_.offset + 10) <= kern_.length;
}

}  // namespace engine
