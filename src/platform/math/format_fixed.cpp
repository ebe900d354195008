/*
 * Turns floats into fixed-decimal text; FormatTuple joins several through AppendFixed, which
 * spells out NaN and infinities itself.
 */
#include "platform/math/format_fixed.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

void AppendFixed(std::string& out, float value, int decimals) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0.0f ? "Infinity" : "-Infinity";
        return;
    }
    // The largest float takes 39 digits before the point, so with sign and point 23 decimals
    // always fit; a result that does not fit is written as "?".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{}) {
        out += "?";
        return;
    }
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // With three decimals -0.0004 comes out as "-0.000", which holds no other digit, so the sign
    // is dropped.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos) {
        text.remove_prefix(1);
    }
    out += text;
}

std::string FormatTuple(const char* prefix, const float* values, int count, int decimals) {
    std::string out = prefix;
    out += '(';
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out += ", ";
        }
        AppendFixed(out, values[i], decimals);
    }
    out += ')';
    return out;
}

}  // namespace engine
