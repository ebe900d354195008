/*
 * Checks Color's byte conversion, arithmetic, interpolation, comparison and printing against small
 * hand-worked values. ExactlyEquals is used where a conversion must be exact. EXPECT_EQ on colours
 * goes through operator==, which tolerates rounding, so a sum such as 0.2 + 0.5 can be compared
 * with 0.7.
 */
#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/color.h"

namespace engine {
namespace {

TEST(ColorTest, AlphaDefaultsToOpaque) {
    const Color orange{1.0f, 0.5f, 0.0f};
    EXPECT_EQ(orange.a, 1.0f);
    EXPECT_EQ(Color{}.a, 1.0f);
    EXPECT_EQ(Color::clear.a, 0.0f);
}

TEST(ColorTest, FromRGBA8MapsFullRangeOntoUnitInterval) {
    EXPECT_TRUE(Color::FromRGBA8(255, 0, 255).ExactlyEquals(Color::magenta));
    EXPECT_TRUE(Color::FromRGBA8(0, 0, 0, 0).ExactlyEquals(Color::clear));
    const Color mid = Color::FromRGBA8(128, 64, 1, 51);
    EXPECT_FLOAT_EQ(mid.r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(mid.g, 64.0f / 255.0f);
    EXPECT_FLOAT_EQ(mid.b, 1.0f / 255.0f);
    // 51 / 255 is 0.2, so alpha is scaled like the other channels.
    EXPECT_FLOAT_EQ(mid.a, 0.2f);
}

TEST(ColorTest, ArithmeticIsPerChannelIncludingAlpha) {
    const Color a{0.2f, 0.4f, 0.6f, 0.8f};
    const Color b{0.5f, 0.5f, 1.0f, 0.5f};
    // Results are not clamped to 0..1: blue is 0.6 + 1.0 = 1.6 here, and the difference below goes
    // negative.
    EXPECT_EQ(a + b, (Color{0.7f, 0.9f, 1.6f, 1.3f}));
    EXPECT_EQ(a - b, (Color{-0.3f, -0.1f, -0.4f, 0.3f}));
    EXPECT_EQ(a * b, (Color{0.1f, 0.2f, 0.6f, 0.4f}));
    EXPECT_EQ(a * 0.5f, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(2.0f * a, a / 0.5f);
}

TEST(ColorTest, LerpClampsAndInterpolatesAlpha) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ(Color::Lerp(Color::clear, Color::red, 0.25f), (Color{0.25f, 0.0f, 0.0f, 0.25f}));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 4.0f), Color::white);
    // Twice the way from 0 to 0.5 is 1.0, which a clamped t would stop at 0.5.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), Color::white);
}

TEST(ColorTest, EqualityIsApproximate) {
    const Color c{0.3f, 0.3f, 0.3f, 1.0f};
    EXPECT_EQ(c, (Color{0.3f, 0.3f, 0.3f + 1e-6f, 1.0f}));
    EXPECT_NE(c, (Color{0.3f, 0.3f, 0.3f, 1.0f - 1e-4f}));
    EXPECT_EQ(Color::grey, Color::gray);
    EXPECT_NE(Color::black, Color::clear);  // differ only in alpha
}

TEST(ColorTest, ToStringShowsFourChannels) {
    EXPECT_EQ(Color::FromRGBA8(255, 128, 0).ToString(), "RGBA(1.000, 0.502, 0.000, 1.000)");
}

}  // namespace
}  // namespace engine
