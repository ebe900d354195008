#pragma once

#include <cassert>
#include <cmath>
#include <string>

#include "platform/math/scalar_math.h"
#include "platform/math/vector2.h"

namespace engine {

// A 3D point or direction in metres. x is right, y is up, z is forward (left-handed).
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;

    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    // Unit vector in the same direction, or zero when the vector is too short to have one.
    Vector3 Normalized() const;
    void Normalize() { *this = Normalized(); }

    constexpr bool ExactlyEquals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b);
    static float Distance(Vector3 a, Vector3 b);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b);
    static constexpr Vector3 Max(Vector3 a, Vector3 b);
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t);
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
    // Moves current in a straight line towards target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Shortens vector to maxLength if it is longer; shorter vectors are returned unchanged.
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // The part of vector along onNormal (which need not be unit length); zero for a zero normal.
    static constexpr Vector3 Project(Vector3 vector, Vector3 onNormal);
    // The part of vector lying in the plane through the origin with the given normal.
    static constexpr Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);
    // Mirrors direction off a surface with the given unit normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal);
    // Unsigned angle between the two directions in degrees, in [0, 180].
    static float Angle(Vector3 from, Vector3 to);
    // Angle in degrees, positive when `from` turns to `to` the way a positive rotation about axis does
    // (forward to right about up).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis);

    std::string ToString() const;
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& v, float s) { return v = v * s; }
constexpr Vector3& operator/=(Vector3& v, float s) { return v = v / s; }

// Approximate: equal when the vectors are within about 1e-5 of each other. This is what gameplay code means by
// "is the zero vector".
constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

// Drops z.
constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
// Sets z to 0.
constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }

inline Vector3 Vector3::Normalized() const {
    const float magnitude = Magnitude();
    return magnitude > 1e-5f ? *this / magnitude : zero;
}

constexpr Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

constexpr Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {ScalarMath::Min(a.x, b.x), ScalarMath::Min(a.y, b.y), ScalarMath::Min(a.z, b.z)};
}

constexpr Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {ScalarMath::Max(a.x, b.x), ScalarMath::Max(a.y, b.y), ScalarMath::Max(a.z, b.z)};
}

constexpr Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, ScalarMath::Clamp01(t)); }

constexpr Vector3 Vector3::LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

inline Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float sqrDistance = delta.SqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta * (maxDistanceDelta / std::sqrt(sqrDistance));
}

inline Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrMagnitude = vector.SqrMagnitude();
    if (sqrMagnitude > maxLength * maxLength) {
        return vector * (maxLength / std::sqrt(sqrMagnitude));
    }
    return vector;
}

constexpr Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrMagnitude = Dot(onNormal, onNormal);
    if (sqrMagnitude < ScalarMath::Epsilon) {
        return zero;
    }
    return onNormal * (Dot(vector, onNormal) / sqrMagnitude);
}

constexpr Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    return vector - Project(vector, planeNormal);
}

constexpr Vector3 Vector3::Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

inline float Vector3::Angle(Vector3 from, Vector3 to) {
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * ScalarMath::Rad2Deg;
}

inline float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * ScalarMath::Sign(Dot(axis, Cross(from, to)));
}

}  // namespace engine
