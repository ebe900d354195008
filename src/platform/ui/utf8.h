#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// What DecodeUtf8 gives for bytes that are not well-formed UTF-8.
inline constexpr char32_t kReplacementCodePoint = 0xFFFD;

// Reads the code point starting at `pos` and moves `pos` past it. A malformed sequence (a stray or invalid byte,
// an overlong form, a surrogate, a cut-off sequence) gives kReplacementCodePoint once per maximal bad part.
// `pos` must be below text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace engine
