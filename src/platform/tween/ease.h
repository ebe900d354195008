#pragma once

#include <cstdint>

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

// Eased progress for linear progress t in [0, 1]. Pure; exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Back and elastic eases leave [0, 1] in between.
float EaseValue(Ease ease, float t);

}  // namespace engine
