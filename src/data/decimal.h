#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An exact base-10 number: ±magnitude / 10^scale, with a 96-bit magnitude and a scale of 0 to 28. A value keeps
// its scale (1.5 stays 1.5, 80 stays 80, 1.50 stays 1.50), so its text reads back as written.
class Decimal {
public:
    static constexpr int kMaxScale = 28;

    constexpr Decimal() = default;
    // A whole number (scale 0); implicit, as 80 is a decimal like any other.
    Decimal(std::int64_t value);
    // unscaled / 10^scale: FromScaled(15, 1) is 1.5. A scale outside 0..28 throws std::invalid_argument.
    static Decimal FromScaled(std::int64_t unscaled, int scale);
    // The magnitude in three 32-bit words (least significant first), the sign and the scale. A scale outside 0..28
    // throws std::invalid_argument. A zero magnitude has no sign.
    static Decimal FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

    // Invariant text: an optional sign, digits with an optional point, an optional exponent ("1.5", "-0.25",
    // "80", "2.5e3"). Digits beyond 28 decimal places, or beyond what 96 bits hold, are rounded half to even.
    // Nothing for anything else, or for a number too large to hold.
    static std::optional<Decimal> Parse(std::string_view text);

    // Invariant text with every decimal place of the scale, no exponent, no thousands separator: "1.5", "-80",
    // "0.10". Zero has no sign.
    std::string ToString() const;

    std::uint32_t lo() const { return lo_; }
    std::uint32_t mid() const { return mid_; }
    std::uint32_t hi() const { return hi_; }
    int scale() const { return scale_; }
    bool negative() const { return negative_; }
    bool IsZero() const { return lo_ == 0 && mid_ == 0 && hi_ == 0; }

    // Exact when the result fits 96 bits at the larger scale of the two; otherwise the scale is lowered as far as
    // needed, rounding half to even. A whole number beyond 96 bits throws std::overflow_error.
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    // The same number, whatever the scales: 1.5 == 1.50.
    friend bool operator==(const Decimal& a, const Decimal& b);

private:
    std::uint32_t lo_ = 0;
    std::uint32_t mid_ = 0;
    std::uint32_t hi_ = 0;
    std::uint8_t scale_ = 0;
    bool negative_ = false;
};
