#pragma once

namespace engine {

// The cubic Hermite curve between two keys `span` apart, at `s` (0 to 1) of the way from the first: values `a`
// and `b`, slopes per unit of key time leaving `a` and arriving at `b`. Used by eases and animation curves.
template <typename T>
constexpr T Hermite(const T& a, const T& outSlope, const T& b, const T& inSlope, float span, float s) {
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return a * h00 + outSlope * (h10 * span) + b * h01 + inSlope * (h11 * span);
}

}  // namespace engine
