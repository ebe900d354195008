/*
 * Float arithmetic on four components, usable in constant expressions. The operators work
 * component by component and return new values; == goes through operator- and SqrMagnitude, so it
 * compares the distance between two vectors, while ExactlyEquals compares the components
 * themselves.
 */
#pragma once

#include <cassert>

#include "platform/math/vector3.h"

namespace engine {

// Four floats: a matrix row or column, or a homogeneous point.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        // Naming the members instead of indexing from &x keeps this usable in constant
        // expressions.
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }

    // Follows float comparison: 0 equals -0, and a vector with a NaN component differs even from
    // itself.
    constexpr bool ExactlyEquals(const Vector4& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

// Approximate, with the same threshold as Vector3.
constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
// Vectors up to about 0.00001 apart count as equal: a gap of 0.000001 in x alone squares to 1e-12,
// well under the threshold.
constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

// A point (w = 1) or, with w = 0, a direction.
constexpr Vector4 ToVector4(Vector3 v, float w) { return {v.x, v.y, v.z, w}; }
// Drops w without dividing by it.
constexpr Vector3 ToVector3(Vector4 v) { return {v.x, v.y, v.z}; }

}  // namespace engine
