/*
 * Builds rotation, placement and projection matrices, inverts them and prints them. TRS extends
 * Rotate, and LookAt is a TRS with unit scale. Determinant and Inverse share Minors, which does
 * the arithmetic in double and leaves rounding to float until the end.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>

#include "platform/math/format_fixed.h"

namespace engine {

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    // The formulas below hold for unit quaternions only; another length would bring in scaling or
    // skew. A quarter turn about y has yy = wy = 0.5, so the right axis becomes (0, 0, -1) and
    // forward becomes (1, 0, 0).
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Columns are the rotated right, up and forward axes.
    return FromColumns({1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f},
                       {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f},
                       {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 result = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling on the right of a rotation multiplies whole columns, one per local axis, so the
        // scale acts before the rotation. The fourth row stays (0, 0, 0, 1).
        result(row, 0) *= scale.x;
        result(row, 1) *= scale.y;
        result(row, 2) *= scale.z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float focal = 1.0f / std::tan(fovYDegrees * ScalarMath::Deg2Rad * 0.5f);
    const float depth = farPlane - nearPlane;
    // Starts from zero because a default matrix is the identity, whose 1 at (3, 3) would make w
    // equal z + 1.
    Matrix4x4 result = zero;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // With near 1 and far 3 these two entries are 2 and -3: z = 1 gives -1 over w = 1, so -1, and
    // z = 3 gives 3 over w = 3, so 1. Near and far must differ.
    result(2, 2) = (farPlane + nearPlane) / depth;
    result(2, 3) = -2.0f * farPlane * nearPlane / depth;
    result(3, 2) = 1.0f;
    return result;
}

namespace {

// The 2x2 minors of the top two rows (s) and bottom two rows (c), from which the Laplace expansion builds both the
// determinant and the adjugate. Kept in double so the minors of ordinary transforms are exact.
struct Minors {
    double a[4][4];
    double s[6];
    double c[6];

    explicit Minors(const Matrix4x4& matrix) {
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                a[row][col] = matrix(row, col);
            }
        }
        // Both sets take the column pairs in the order 01, 02, 03, 12, 13, 23; the signs and
        // indices in Determinant and Inverse depend on it.
        s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
        c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    }

    double Determinant() const {
        // Each top minor meets the bottom minor of the two other columns, so the indices add up to
        // 5. A scale of (2, 3, 4) has s[0] = 6 and c[5] = 4, giving 24.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

float Matrix4x4::Determinant() const { return static_cast<float>(Minors(*this).Determinant()); }

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors minors(*this);
    const double det = minors.Determinant();
    const double invDet = 1.0 / det;
    // Also catches a NaN determinant and one so small that its reciprocal overflows. The test uses
    // the double value: a uniform scale of 1e-16 has a determinant that rounds to 0 as a float,
    // yet it is still inverted.
    if (det == 0.0 || !std::isfinite(invDet)) {
        return zero;
    }
    const auto& a = minors.a;
    const auto& s = minors.s;
    const auto& c = minors.c;

    // Adjugate (transposed cofactors) scaled by 1 / det.
    const double b[4][4] = {
        {a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3], -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3],
         a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3], -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]},
        {-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1], a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1],
         -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1], a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]},
        {a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0], -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0],
         a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0], -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]},
        {-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0], a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0],
         -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0], a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            // For a scale of (2, 3, 4) the first cofactor is 3 * 4 = 12, and 12 / 24 gives 0.5.
            result(row, col) = static_cast<float>(b[row][col] * invDet);
        }
    }
    return result;
}

std::string Matrix4x4::ToString() const {
    std::string out;
    for (int row = 0; row < 4; ++row) {
        // Read through (row, col), so the text shows mathematical rows although the storage is by
        // column.
        const float values[] = {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
        out += FormatTuple("", values, 4, 5);
        if (row < 3) {
            out += '\n';
        }
    }
    return out;
}

}  // namespace engine
