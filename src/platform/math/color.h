/*
 * A colour value with named constants, arithmetic and blending, usable in constant expressions
 * apart from its text form. The operators work on all four channels, alpha included, and do not
 * clamp, so results may leave 0..1. Lerp clamps its factor and hands over to LerpUnclamped, which
 * is built on those operators.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/math/scalar_math.h"

namespace engine {

// Linear RGBA colour, each channel nominally 0..1. Alpha defaults to opaque.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Only declared here, since Color is still incomplete inside its own body; the values follow
    // after the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // From 8-bit channels, 255 mapping to 1.
    static constexpr Color FromRGBA8(std::uint8_t red8, std::uint8_t green8, std::uint8_t blue8,
                                     std::uint8_t alpha8 = 255) {
        // A plain division with no gamma curve: 51 becomes 0.2.
        return {red8 / 255.0f, green8 / 255.0f, blue8 / 255.0f, alpha8 / 255.0f};
    }

    static constexpr Color Lerp(Color from, Color to, float t);
    static constexpr Color LerpUnclamped(Color from, Color to, float t);

    // Compares without the tolerance of operator==. A NaN channel makes a colour unequal even to
    // itself.
    constexpr bool ExactlyEquals(const Color& other) const {
        return r == other.r && g == other.g && b == other.b && a == other.a;
    }

    std::string ToString() const;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
// Alpha is subtracted too, so the difference of two opaque colours has alpha 0.
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
// Componentwise, e.g. tinting.
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, Color c) { return c * s; }
constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }

// Approximate: equal when the four channels are within about 1e-5 of each other.
constexpr bool operator==(Color x, Color y) {
    // The squared differences are summed and compared with about 1e-10, the square of 1e-5. One
    // channel off by 5e-6 gives 2.5e-11 and counts as equal; off by 2e-5 gives 4e-10 and does not.
    // Such equality is not transitive, so it does not suit hashing or sorting.
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
}
constexpr bool operator!=(Color x, Color y) { return !(x == y); }

constexpr Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, ScalarMath::Clamp01(t)); }

// A factor outside 0..1 extrapolates: from black to white at 1.5 gives 1.5 in red, green and blue.
constexpr Color Color::LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }

}  // namespace engine
