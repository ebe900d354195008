#pragma once

namespace engine {

// A value picked anew for each use between two bounds (a constant when they are equal).
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a range
    constexpr FloatRange(float low, float high) : min(low), max(high) {}
};

}  // namespace engine
