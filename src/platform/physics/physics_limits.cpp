/*
 * Turns authored lengths and scales into values a shape can use, and formats floats and vectors
 * for log lines. The vector versions of clamping and formatting work component by component
 * through the scalar ones, while UsableScale has its own rule and takes 1 for a component that is
 * not finite.
 */
#include "platform/physics/physics_limits.h"

#include <cmath>

#include "platform/math/format_fixed.h"

namespace engine {

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ClampLength(float& value, float fallback) {
    const float before = value;
    if (!std::isfinite(value)) value = fallback;
    value = std::fabs(value);
    if (value < kMinShapeExtent) value = kMinShapeExtent;
    // NaN equals nothing, itself included, so the negated equality reports a replaced NaN as
    // changed.
    return !(value == before);
}

bool ClampLengths(Vector3& value, const Vector3& fallback) {
    // Each result is stored first, because chaining the calls with || would skip the components
    // after the first change.
    const bool x = ClampLength(value.x, fallback.x);
    const bool y = ClampLength(value.y, fallback.y);
    const bool z = ClampLength(value.z, fallback.z);
    return x || y || z;
}

Vector3 UsableScale(const Vector3& scale) {
    auto usable = [](float s) {
        const float a = std::isfinite(s) ? std::fabs(s) : 1.0f;
        return a < kMinShapeExtent ? kMinShapeExtent : a;
    };
    return {usable(scale.x), usable(scale.y), usable(scale.z)};
}

std::string FormatFloat(float v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    // Stripping stops at the point: 1.5000 gives 1.5, and 100.0000 gives 100.
    std::string text;
    AppendFixed(text, v, 4);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string FormatVector(const Vector3& v) {
    return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}

}  // namespace engine
