/*
 * Turns linear progress into eased progress with closed-form formulas. EaseValue settles both ends
 * itself and hands only 0 < t < 1 to Shape, whose switch picks the formula; several formulas are
 * not exact at the ends and rely on that. The power and bounce families share the small helpers,
 * and an "Out" shape is its "In" shape turned around: 1 - f(1 - t). Nothing here keeps state, so
 * calls may come in any order.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/math/scalar_math.h"

namespace engine {

// The shapes a tween's progress can follow. "In" starts slowly, "Out" ends slowly, "InOut" does both.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of a tween that sets none. Sequences run on linear time unless they set one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease_shapes {

constexpr float kPi = ScalarMath::PI;
constexpr float kBack = 1.70158f;
// The in-out form squeezes each overshoot into half the time and half the height, so it uses a
// larger constant than the one-sided forms.
constexpr float kBackInOut = kBack * 1.525f;

// Multiplies n - 1 times, starting from t itself, so n must be at least 1; n = 0 would give t, not
// 1.
inline float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

inline float InPower(float t, int n) { return Power(t, n); }
inline float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
inline float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. For n = 3 and t = 0.5 the first gives 4 *
    // 0.125 = 0.5 and the second 1 - 1/2 = 0.5.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas joined where each reaches 1. Since n = d * d, the first hits 1 at t = 1/d. The
// second, lowest at 1.5/d with value 0.75, is 0.5/d from there at its end and adds 0.25, reaching
// 1 again. Changing n, d or one offset alone breaks the joins.
inline float OutBounceValue(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    // The last parabola ends at t = 1, which is 0.125/d past its lowest point: 0.015625 + 0.984375
    // = 1.
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

inline float Shape(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            // The same curve as OutPower(t, 2), multiplied out: t = 0.5 gives 0.75 either way.
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // Tends to 2^-10, about 0.001, as t nears 0 and never reaches 0; EaseValue supplies
            // the exact start. OutExpo misses 1 by the same amount at its end.
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // The root is real only for t up to 1; beyond that it would be NaN, so the range kept
            // by EaseValue matters here.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack:
            // Negative until t = kBack / (kBack + 1), about 0.63: at t = 0.5 it is 0.338 - 0.425,
            // about -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
            // A sine with a period of 0.3 in t under a growing exponential. The shift of 10.75
            // puts the sine at -1 when t = 1, so the curve arrives at 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
        case Ease::InOutElastic: {
            // Both halves share this sine. At t = 0.5 it is -1, which makes either branch 0.5, so
            // the curve has no jump in the middle.
            const float s = std::sin((20.0f * t - 11.125f) * (2.0f * kPi / 4.5f));
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                            : (std::exp2(-20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounceValue(1.0f - t);
        case Ease::OutBounce:
            return OutBounceValue(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounceValue(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounceValue(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, such as a bad cast; it then runs linearly.
    return t;
}

}  // namespace ease_shapes

// Eased progress for linear progress t in [0, 1]. Pure; exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Back and elastic eases leave [0, 1] in between. Inline: the tween walk calls it once per tween per frame.
inline float EaseValue(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    return ease_shapes::Shape(ease, t);
}

}  // namespace engine
