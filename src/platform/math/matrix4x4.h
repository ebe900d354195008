#pragma once

#include <cassert>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

// A 4x4 transform acting on column vectors (M * v). Stored column-major: element (row, col) is m[col * 4 + row],
// so Data() can be handed to OpenGL as is. Default constructed it is the identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    static constexpr Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3);
    static constexpr Matrix4x4 FromRows(Vector4 r0, Vector4 r1, Vector4 r2, Vector4 r3);

    // Translation, then rotation, then scale, applied right to left: T * R * S.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static constexpr Matrix4x4 Translate(Vector3 offset);
    static Matrix4x4 Rotate(Quaternion rotation);
    static constexpr Matrix4x4 Scale(Vector3 scale);
    // Object-to-world transform of something at `from` facing `to`; invert it for a camera's view matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up);

    // OpenGL clip space for a camera looking along +z in its view space: view z in [near, far] maps to NDC z in
    // [-1, 1], and clip w = view z.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Same +z-forward convention: the box maps onto the NDC cube [-1, 1]^3.
    static constexpr Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }

    constexpr const float* Data() const { return m; }
    constexpr Vector4 GetColumn(int col) const {
        return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)};
    }
    constexpr Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }

    // Full transform with the perspective divide (skipped when w comes out as 0).
    constexpr Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: assumes the bottom row is (0, 0, 0, 1).
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: the upper 3x3 only, no translation.
    constexpr Vector3 MultiplyVector(Vector3 vector) const;

    float Determinant() const;
    // General inverse; zero for a singular matrix.
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const;

    std::string ToString() const;
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{}};

constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result = Matrix4x4::zero;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a(row, k) * b(k, col);
            }
            result(row, col) = sum;
        }
    }
    return result;
}

constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return a.GetColumn(0) * v.x + a.GetColumn(1) * v.y + a.GetColumn(2) * v.z + a.GetColumn(3) * v.w;
}

constexpr Matrix4x4 Matrix4x4::FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    return {{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w}};
}

constexpr Matrix4x4 Matrix4x4::FromRows(Vector4 r0, Vector4 r1, Vector4 r2, Vector4 r3) {
    return FromColumns(r0, r1, r2, r3).Transpose();
}

constexpr Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
    Matrix4x4 result;
    result(0, 3) = offset.x;
    result(1, 3) = offset.y;
    result(2, 3) = offset.z;
    return result;
}

constexpr Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 result;
    result(0, 0) = scale.x;
    result(1, 1) = scale.y;
    result(2, 2) = scale.z;
    return result;
}

constexpr Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane,
                                     float farPlane) {
    Matrix4x4 result;
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (farPlane - nearPlane);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return result;
}

constexpr Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 p = *this * ToVector4(point, 1.0f);
    return p.w != 0.0f ? ToVector3(p) / p.w : ToVector3(p);
}

constexpr Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 point) const { return ToVector3(*this * ToVector4(point, 1.0f)); }

constexpr Vector3 Matrix4x4::MultiplyVector(Vector3 vector) const { return ToVector3(*this * ToVector4(vector, 0.0f)); }

constexpr Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 result;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            result(row, col) = (*this)(col, row);
        }
    }
    return result;
}

}  // namespace engine
