/*
 * Pins down how Decimal reads, prints, adds and compares: a whole number of up to 96 bits with 0
 * to 28 decimal places. Results are mostly compared as text, because equality ignores the scale
 * and would let "3.0" pass for "3.00".
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "data/decimal.h"

namespace {

// Throws on text that does not parse, so a mistyped case fails with its text instead of reading an
// empty optional.
Decimal D(std::string_view text) {
    const auto d = Decimal::Parse(text);
    if (!d) throw std::invalid_argument("not a decimal: " + std::string(text));
    return *d;
}

constexpr const char* kMax = "79228162514264337593543950335";  // 2^96 - 1

}  // namespace

TEST(Decimal, TextReadsBackAsWrittenAndKeepsItsScale) {
    struct Case {
        const char* text;
        const char* shown;  // null: as written
        int scale;
    };
    // An exponent moves the point and leaves no negative scale: 2.5e3 becomes 2500 with scale 0,
    // 15E-1 becomes 1.5 with scale 1. A plus sign and the sign of a zero are dropped.
    const Case cases[] = {
        {"80", nullptr, 0},
        {"1.5", nullptr, 1},
        {"1.50", nullptr, 2},
        {"-0.25", nullptr, 2},
        {"0.0000000000000000000000000001", nullptr, 28},
        {kMax, nullptr, 0},
        {"-7.9228162514264337593543950335", nullptr, 28},
        {"+4", "4", 0},
        {"-0", "0", 0},
        {"0.00", nullptr, 2},
        {".5", "0.5", 1},
        {"2.5e3", "2500", 0},
        {"15E-1", "1.5", 1},
        {"1.23456789012345678901234567891", "1.2345678901234567890123456789", 28},  // rounded to 28 places
        {"0.12345678901234567890123456785", "0.1234567890123456789012345678", 28},  // half to even: down
        {"0.12345678901234567890123456795", "0.1234567890123456789012345680", 28},  // half to even: up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::Parse(c.text);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->ToString(), c.shown ? c.shown : c.text);
        EXPECT_EQ(d->scale(), c.scale);
    }
    EXPECT_EQ(Decimal(80).ToString(), "80");
    EXPECT_EQ(Decimal::FromScaled(15, 1).ToString(), "1.5");
    EXPECT_EQ(Decimal::FromScaled(-5, 3).ToString(), "-0.005");
    // The magnitude, 2^63, does not fit in an int64_t, so the sign cannot be taken off by plain
    // negation.
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
}

TEST(Decimal, RejectsWhatIsNotADecimal) {
    // The whole text must be a number, so a blank at either end fails. The last two are well
    // formed but too large: one is kMax + 1, the other is 10^29.
    for (const char* text : {"", "-", ".", "1.2.3", "1,5", "0x10", "1e", "1e+", "1 ", " 1", "NaN", "inf", "1e99999",
                             "79228162514264337593543950336", "1e29"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Decimal::Parse(text).has_value());
    }
    EXPECT_THROW(Decimal::FromScaled(1, 29), std::invalid_argument);
    EXPECT_THROW(Decimal::FromScaled(1, -1), std::invalid_argument);
}

TEST(Decimal, AdditionIsExact) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
    };
    // In the widened case 79228162514264337593543950340 is 5 above kMax, and taking away 5 tenths
    // lands exactly on it. In the last case the 29 digits of the sum exceed kMax, so the final 5
    // is dropped and the tie rounds 033 to the even 034.
    const Case cases[] = {
        {"80", "10", "90"},
        {"0.1", "0.2", "0.3"},
        {"1.5", "1.50", "3.00"},  // the larger scale
        {"4", "-4", "0"},
        {"-1.25", "0.5", "-0.75"},
        {"0.5", "-1.25", "-0.75"},
        // Widened to one place, the first is past 96 bits; the sum is not, and comes out exact.
        {"7922816251426433759354395034", "-0.5", "7922816251426433759354395033.5"},
        {"0.0000000000000000000000000001", "1", "1.0000000000000000000000000001"},
        {"7.9228162514264337593543950335", "1", "8.922816251426433759354395034"},  // no room: one place dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        EXPECT_EQ((D(c.a) + D(c.b)).ToString(), c.sum);
    }
    Decimal money = 80;
    money += 10;
    EXPECT_EQ(money.ToString(), "90");
    EXPECT_EQ((D("5") - D("7.5")).ToString(), "-2.5");
    // With scale 0 there is no decimal place to give up, so the sum overflows.
    EXPECT_THROW(D(kMax) + D("1"), std::overflow_error);
}

TEST(Decimal, EqualityIgnoresTheScale) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_FALSE(D("1.5") == D("-1.5"));
    EXPECT_FALSE(D("1.5") == D("1.51"));
}
