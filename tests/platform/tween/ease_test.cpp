/*
 * Checks the easing functions and the keyed curve as pure functions from progress to value,
 * without a world or a clock. All eases are held to the same end conditions, a selection is
 * compared with hand-computed points, and overshoot is allowed only where the shape calls for it.
 * The curve test covers key order, tangents and input outside the keys.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/tween/ease.h"
#include "platform/tween/ease_curve.h"

using engine::Ease;
using engine::EaseValue;

namespace {

// Written out by hand: an ease added to the enum is covered by the end-point test only once it is
// listed here too.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(Ease, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (Ease ease : kAll) {
        const int id = static_cast<int>(ease);
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << id;
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << id;
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f) << id << " holds before the start";
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f) << id << " holds after the end";
        // Continuous at both ends: a frame's step never jumps.
        EXPECT_NEAR(EaseValue(ease, 1e-6f), 0.0f, 0.01f) << id;
        // The tolerance leaves room for eases that are steep at an end. InCirc, for example, is
        // about sqrt(2e-6) = 0.0014 below 1 at this point.
        EXPECT_NEAR(EaseValue(ease, 1.0f - 1e-6f), 1.0f, 0.01f) << id;
    }
}

TEST(Ease, ShapesAtTheirKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::OutBounce, 0.5f, 0.765625f},
    };
    // Two of the values worked out: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InExpo at
    // 0.5 is 2 to the power -5 = 0.03125.
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f) << static_cast<int>(c.ease);
    }
}

TEST(Ease, BackAndElasticOvershootOthersStayInRange) {
    // The starting values are the opposite extremes, so samples replace them at once and the
    // overshoot checks depend on the eases alone.
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        lowest = std::min(lowest, EaseValue(Ease::InBack, t));
        highest = std::max(highest, EaseValue(Ease::OutElastic, t));
        for (Ease ease : {Ease::OutQuad, Ease::InOutSine, Ease::OutBounce, Ease::InCirc}) {
            EXPECT_GE(EaseValue(ease, t), 0.0f);
            EXPECT_LE(EaseValue(ease, t), 1.0f);
        }
    }
    EXPECT_LT(lowest, -0.05f) << "in-back pulls back first";
    EXPECT_GT(highest, 1.05f) << "out-elastic overshoots";
}

TEST(EaseCurve, FollowsItsKeysAndHoldsBeyondThem) {
    const engine::EaseCurve linear = engine::EaseCurve::Linear();
    EXPECT_FLOAT_EQ(linear(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(linear(1.0f), 1.0f);

    // Up to 1 at the middle and back to 0: keys given out of order.
    const engine::EaseCurve bump({{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(bump(0.5f), 1.0f);
    // 0.25 is the middle of the first segment, which runs from 0 to 0.5. With flat tangents the
    // cubic gives 3 * 0.25 - 2 * 0.125 = 0.5 there, provided the keys were sorted by time first.
    EXPECT_FLOAT_EQ(bump(0.25f), 0.5f) << "flat tangents give a smooth step, half way at the middle";
    EXPECT_FLOAT_EQ(bump(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(bump(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(bump(std::numeric_limits<float>::quiet_NaN()), 0.0f) << "no progress reads as the start";
    EXPECT_FLOAT_EQ(engine::EaseCurve()(0.4f), 0.4f) << "no keys: linear";
}
