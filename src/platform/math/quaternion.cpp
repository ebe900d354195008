#include "platform/math/quaternion.h"

#include <cmath>

#include "platform/math/format_fixed.h"

namespace engine {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Below this cos(x) the Euler decomposition is treated as gimbal locked.
constexpr double kGimbalLockCos = 1e-6;

// Past this dot Slerp falls back to normalised Lerp: they agree to float precision there, and it avoids dividing
// by a vanishing sine.
constexpr float kSlerpLinearDot = 0.9995f;

Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Added(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Wraps an angle in degrees into [0, 360) after the conversion to float.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) {
        wrapped += 360.0;
    }
    const float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

// Quaternion of the rotation matrix whose columns are the rotated right, up and forward axes.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Divide by the largest of the four candidate components to stay well conditioned.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Just enough double-precision vector maths for FromToRotation's nearly-opposite inputs.
struct DoubleVector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    static DoubleVector From(Vector3 v) { return {v.x, v.y, v.z}; }
    static DoubleVector Sum(DoubleVector a, DoubleVector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    static double Dot(DoubleVector a, DoubleVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static DoubleVector Cross(DoubleVector a, DoubleVector b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }

    bool IsZero() const { return x == 0.0 && y == 0.0 && z == 0.0; }
    // Unit length, or zero when too short to have a direction.
    DoubleVector Normalized() const {
        const double length = std::sqrt(Dot(*this, *this));
        return length > 1e-9 ? DoubleVector{x / length, y / length, z / length} : DoubleVector{};
    }
};

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    const double hx = xDegrees * kDegToRad * 0.5;
    const double hy = yDegrees * kDegToRad * 0.5;
    const double hz = zDegrees * kDegToRad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz expanded.
    return {
        static_cast<float>(cy * sx * cz + sy * cx * sz),
        static_cast<float>(sy * cx * cz - cy * sx * sz),
        static_cast<float>(cy * cx * sz - sy * sx * cz),
        static_cast<float>(cy * cx * cz + sy * sx * sz),
    };
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (length == 0.0) {
        return Vector3::zero;
    }
    qx /= length;
    qy /= length;
    qz /= length;
    qw /= length;

    // The rotation matrix R = Ry * Rx * Rz has third column (sy cx, -sx, cy cx), which gives x and y. z is then
    // taken from Ry^T * R so that it stays consistent with the y already chosen, even close to gimbal lock.
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r01 = 2.0 * (qx * qy - qw * qz);
    const double r02 = 2.0 * (qx * qz + qw * qy);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r21 = 2.0 * (qy * qz + qw * qx);
    const double r22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double cosX = std::hypot(r02, r22);
    const double angleX = std::atan2(-r12, cosX);
    double angleY = 0.0;
    double angleZ = 0.0;
    if (cosX < kGimbalLockCos) {
        // Looking straight up or down: y and z turn about the same axis. Put it all in y.
        angleY = std::atan2(-r20, r00);
    } else {
        angleY = std::atan2(r02, r22);
        const double sinY = std::sin(angleY), cosY = std::cos(angleY);
        angleZ = std::atan2(sinY * r21 - cosY * r01, cosY * r00 - sinY * r20);
    }
    return {WrapDegrees(angleX * kRadToDeg), WrapDegrees(angleY * kRadToDeg), WrapDegrees(angleZ * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::zero) {
        return identity;
    }
    const double half = angle * kDegToRad * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = Normalized();
    const float cosHalf = ScalarMath::Clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cosHalf) * ScalarMath::Rad2Deg;
    const Vector3 sinAxis{q.x, q.y, q.z};
    const float sinHalf = sinAxis.Magnitude();
    if (sinHalf < 1e-6f) {
        angle = 0.0f;
        axis = Vector3::right;
        return;
    }
    axis = sinAxis / sinHalf;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::zero) {
        return identity;
    }
    const Vector3 right = Vector3::Cross(upwards.Normalized(), f).Normalized();
    if (right == Vector3::zero) {
        // Up is zero or parallel to forward, so any roll would do: tilt the rest pose straight over, which keeps
        // looking up or down continuous with looking almost up or down from the horizon.
        return FromToRotation(Vector3::forward, f);
    }
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    if (from.Normalized() == Vector3::zero || to.Normalized() == Vector3::zero) {
        return identity;
    }
    const DoubleVector a = DoubleVector::From(from).Normalized();
    const DoubleVector b = DoubleVector::From(to).Normalized();
    // Rotating a onto the half-way vector h is half the rotation from a to b, so (a x h, a . h) is the quaternion.
    // In double, a + b keeps its direction even when the two are within a hair of opposite.
    const DoubleVector half = DoubleVector::Sum(a, b).Normalized();
    if (half.IsZero()) {
        // Opposite: half turn about an axis perpendicular to a. Horizontal vectors turn round about up rather than
        // flip over; near-vertical ones use an axis built from right, which is far from parallel to them.
        const DoubleVector axis = std::abs(a.y) < 0.9 ? DoubleVector{-a.x * a.y, 1.0 - a.y * a.y, -a.z * a.y}
                                                      : DoubleVector::Cross({1.0, 0.0, 0.0}, a);
        const DoubleVector unit = axis.Normalized();
        return {static_cast<float>(unit.x), static_cast<float>(unit.y), static_cast<float>(unit.z), 0.0f};
    }
    const DoubleVector axis = DoubleVector::Cross(a, half);
    const double cosHalf = DoubleVector::Dot(a, half);
    return Quaternion{static_cast<float>(axis.x), static_cast<float>(axis.y), static_cast<float>(axis.z),
                      static_cast<float>(cosHalf)}
        .Normalized();
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float sqrLength = Dot(rotation, rotation);
    if (sqrLength < ScalarMath::Epsilon) {
        return identity;
    }
    const float inv = 1.0f / sqrLength;
    return {-rotation.x * inv, -rotation.y * inv, -rotation.z * inv, rotation.w * inv};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = ScalarMath::Min(ScalarMath::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(dot) * ScalarMath::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, ScalarMath::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) {
        b = Scaled(b, -1.0f);
    }
    return Added(Scaled(a, 1.0f - t), Scaled(b, t)).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, ScalarMath::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        b = Scaled(b, -1.0f);
        dot = -dot;
    }
    if (dot > kSlerpLinearDot) {
        return Added(Scaled(a, 1.0f - t), Scaled(b, t)).Normalized();
    }
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Added(Scaled(a, wa), Scaled(b, wb)).Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || angle <= maxDegreesDelta) {
        return to;
    }
    return SlerpUnclamped(from, to, ScalarMath::Max(maxDegreesDelta, 0.0f) / angle);
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < ScalarMath::Epsilon) {
        return identity;
    }
    return Scaled(*this, 1.0f / length);
}

std::string Quaternion::ToString() const {
    const float values[] = {x, y, z, w};
    return FormatTuple("", values, 4, 5);
}

}  // namespace engine
