#pragma once

#include <string>

#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

// A rotation as a unit quaternion. Angles are in degrees. a * b applies b first, then a; q * v rotates v.
// Positive angles follow the left-handed axes: +90 about y turns forward into right, +90 about x turns forward
// into down, +90 about z turns right into up.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static const Quaternion identity;

    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation of angle degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible. Identity for a zero
    // forward; when forward is parallel to up the result still points forward the right way.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // The shortest rotation turning direction `from` into direction `to`; a half turn for opposite vectors.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Inverse(Quaternion rotation);

    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees of the rotation taking a to b, in [0, 180]; 0 when they are nearly the same rotation.
    static float Angle(Quaternion a, Quaternion b);
    // Normalised linear interpolation, the short way round; t is clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Constant angular speed interpolation, the short way round; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation. At x = +/-90
    // only y - z (or y + z) is defined; z is then reported as 0.
    Vector3 EulerAngles() const;
    // Angle in degrees in [0, 360] and unit axis; axis is right for a rotation of 0.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }

    Vector3 Forward() const;
    Vector3 Up() const;
    Vector3 Right() const;

    constexpr bool ExactlyEquals(const Quaternion& other) const {
        return x == other.x && y == other.y && z == other.z && w == other.w;
    }

    std::string ToString() const;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Hamilton product: the rotation b followed by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
        a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

// Rotates v, i.e. q v q* without building the intermediate quaternions.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 axis{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(axis, t);
}

constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) { return a = a * b; }

// Approximate: true when the two are within about 0.16 degrees AND have the same sign; q and -q, which are the
// same rotation, compare unequal. Use Angle() to compare rotations regardless of sign.
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 0.999999f; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

inline Vector3 Quaternion::Forward() const { return *this * Vector3::forward; }
inline Vector3 Quaternion::Up() const { return *this * Vector3::up; }
inline Vector3 Quaternion::Right() const { return *this * Vector3::right; }

// A rotation kept as four plain floats (animation curves store rotations as Vector4 keys), and back.
constexpr Vector4 ToVector4(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
constexpr Quaternion ToQuaternion(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }

}  // namespace engine
