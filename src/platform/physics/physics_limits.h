#pragma once

#include <string>

#include "platform/math/vector3.h"

namespace engine {

// Smallest extent, radius or scaled size a shape is given; zero and negative sizes are raised to it.
inline constexpr float kMinShapeExtent = 0.001f;
// Smallest mass a rigid body is given.
inline constexpr float kMinBodyMass = 0.001f;

bool IsFinite(const Vector3& v);

// An authored length made usable: a negative value counts as its size, zero as the smallest extent;
// NaN or infinity falls back to `fallback`. Answers whether the value had to change.
bool ClampLength(float& value, float fallback);
bool ClampLengths(Vector3& value, const Vector3& fallback);

// The absolute value of every component, each at least the smallest extent.
Vector3 UsableScale(const Vector3& scale);

// "(1, 2, 3)" with at most four decimals, for log lines.
std::string FormatVector(const Vector3& v);
std::string FormatFloat(float v);

}  // namespace engine
