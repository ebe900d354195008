/*
 * Pins down the conventions of Matrix4x4: column-major storage, products that apply the right
 * operand first, +z as forward and OpenGL clip space. Most expectations come from an independent
 * route, such as applying scale, rotation and translation to a point by hand and comparing that
 * with the matrix. The shared kTransforms table feeds both the TRS test and the inverse test, so a
 * transform added there is checked in both directions. Tolerances grow with the size of the
 * numbers involved, and are zero where the result must be exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math_expect.h"
#include "platform/math/matrix4x4.h"

namespace engine {
namespace {

using mathtest::Near;

// One input for Matrix4x4::TRS, applied in the order scale, rotation, translation.
struct TrsCase {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// Ranges from identity to large offsets, a tiny uneven scale and a mirrored axis. No scale
// component may be zero, because the inverse test expects each of these to be invertible.
const TrsCase kTransforms[] = {
    {Vector3::zero, Quaternion::identity, Vector3::one},
    {{1.0f, 2.0f, 3.0f}, Quaternion::identity, Vector3::one},
    {Vector3::zero, Quaternion::Euler(0.0f, 90.0f, 0.0f), Vector3::one},
    {{-4.0f, 0.5f, 10.0f}, Quaternion::Euler(30.0f, -60.0f, 45.0f), {2.0f, 0.5f, 3.0f}},
    {{100.0f, -50.0f, 25.0f}, Quaternion::AngleAxis(200.0f, {1.0f, 1.0f, 1.0f}), {0.25f, 0.25f, 0.25f}},
    {{0.5f, -0.2f, 0.1f}, Quaternion::Euler(5.0f, 10.0f, 15.0f), {0.01f, 0.02f, 0.01f}},
    {{0.0f, 1.0f, 0.0f}, Quaternion::Euler(90.0f, 0.0f, 0.0f), {-1.0f, 1.0f, 1.0f}},  // mirrored
};

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    // Numbering the elements row by row makes a swapped row and column show at once: element (r,
    // c) must land at index r + 4 * c, so (1, 0), which is 5, sits at index 1.
    const Matrix4x4 m = Matrix4x4::FromRows({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
    EXPECT_EQ(m(0, 1), 2.0f);
    EXPECT_EQ(m(1, 0), 5.0f);
    EXPECT_EQ(m(2, 3), 12.0f);
    EXPECT_EQ(m.Data()[1], 5.0f);  // second element is row 1 of column 0
    EXPECT_EQ(m.Data()[4], 2.0f);
    EXPECT_EQ(m.Data()[14], 12.0f);  // (row 2, col 3): where OpenGL expects the translation's z
    EXPECT_TRUE(m.GetRow(1).ExactlyEquals({5, 6, 7, 8}));
    EXPECT_TRUE(m.GetColumn(2).ExactlyEquals({3, 7, 11, 15}));
    EXPECT_TRUE(m.Transpose().GetRow(2).ExactlyEquals({3, 7, 11, 15}));

    const Matrix4x4 t = Matrix4x4::Translate({7.0f, 8.0f, 9.0f});
    EXPECT_EQ(t.Data()[12], 7.0f);
    EXPECT_EQ(t.Data()[13], 8.0f);
    EXPECT_EQ(t.Data()[14], 9.0f);
    // A default-constructed matrix is the identity, not zero.
    EXPECT_TRUE(Near(Matrix4x4{}, Matrix4x4::identity, 0.0f));
}

TEST(Matrix4x4Test, ProductComposesRightToLeft) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    // The last row is not (0, 0, 0, 1), so MultiplyPoint has to divide by w. For p below, w is 0.1
    // * 0.5 + 0.2 * 2 + 1 = 1.45.
    const Matrix4x4 b = Matrix4x4::FromRows({1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 1}, {0.1f, 0, 0.2f, 1});
    const Vector3 p{0.5f, -1.0f, 2.0f};
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(Near((b * a).MultiplyPoint(p), b.MultiplyPoint(a.MultiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(Near(a * Matrix4x4::identity, a, 0.0f));
    EXPECT_TRUE(Near(Matrix4x4::identity * b, b, 0.0f));

    const Vector4 v{1.0f, 2.0f, 3.0f, 1.0f};
    // With Vector4 there is no divide by w, so this checks the plain matrix product including the
    // fourth component.
    EXPECT_EQ((a * b) * v, a * (b * v));
}

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 points[] = {Vector3::zero, {1.0f, 0.0f, 0.0f}, {0.3f, -2.0f, 5.0f}};
    for (const TrsCase& c : kTransforms) {
        SCOPED_TRACE(c.position.ToString() + " " + c.rotation.ToString() + " " + c.scale.ToString());
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        // The rightmost factor acts first, so scale is written last. Any other order would rotate
        // or scale the translation, or skew the axes under uneven scale.
        const Matrix4x4 composed =
            Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(c.rotation) * Matrix4x4::Scale(c.scale);
        EXPECT_TRUE(Near(trs, composed, 1e-5f));
        for (const Vector3 p : points) {
            const Vector3 expected = c.position + c.rotation * Vector3::Scale(c.scale, p);
            EXPECT_TRUE(Near(trs.MultiplyPoint3x4(p), expected, 1e-4f));
            EXPECT_TRUE(Near(trs.MultiplyPoint(p), expected, 1e-4f));  // affine: divide by w = 1 changes nothing
            // Directions take scale and rotation but no translation.
            EXPECT_TRUE(Near(trs.MultiplyVector(p), c.rotation * Vector3::Scale(c.scale, p), 1e-4f));
        }
        // Rotation and translation leave volume alone, so the determinant is the product of the
        // scales: 2 * 0.5 * 3 = 3 for the fourth case and -1 for the mirrored one.
        const float volume = c.scale.x * c.scale.y * c.scale.z;
        // The tolerance is relative because the smallest volume is 0.01 * 0.02 * 0.01 = 2e-6,
        // which a fixed 1e-5 would not tell from zero. The abs keeps it positive for the mirrored
        // case.
        EXPECT_NEAR(trs.Determinant(), volume, 1e-5f * std::abs(volume));
    }
}

TEST(Matrix4x4Test, RotateMatchesQuaternionRotation) {
    struct Case {
        Quaternion rotation;
        Vector3 forward;
    };
    const Case cases[] = {
        {Quaternion::AngleAxis(90.0f, Vector3::up), Vector3::right},
        {Quaternion::AngleAxis(90.0f, Vector3::right), Vector3::down},
        {Quaternion::Euler(0.0f, 180.0f, 0.0f), Vector3::back},
    };
    for (const Case& c : cases) {
        const Matrix4x4 r = Matrix4x4::Rotate(c.rotation);
        EXPECT_TRUE(Near(r.MultiplyVector(Vector3::forward), c.forward));
        // Column 2 is where the matrix sends (0, 0, 1), so it must hold the rotated forward axis.
        EXPECT_TRUE(Near(ToVector3(r.GetColumn(2)), c.forward));
        EXPECT_TRUE(Near(r.MultiplyVector(Vector3::up), c.rotation * Vector3::up));
    }
    // A non-unit quaternion still gives a pure rotation.
    EXPECT_NEAR(Matrix4x4::Rotate({0.0f, 2.0f, 0.0f, 2.0f}).Determinant(), 1.0f, 1e-6f);
}

TEST(Matrix4x4Test, InverseUndoesTransforms) {
    for (const TrsCase& c : kTransforms) {
        SCOPED_TRACE(c.position.ToString() + " " + c.rotation.ToString() + " " + c.scale.ToString());
        const Matrix4x4 trs = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        const Matrix4x4 inverse = trs.Inverse();
        EXPECT_TRUE(Near(inverse * trs, Matrix4x4::identity, 1e-4f));
        EXPECT_TRUE(Near(trs * inverse, Matrix4x4::identity, 1e-4f));
        const Vector3 p{0.3f, -2.0f, 5.0f};
        // Looser than the checks above: undoing a scale of 0.01 multiplies rounding errors by 100.
        EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-3f));
    }
    // A dense matrix, so that every term of every cofactor matters.
    const Matrix4x4 general = Matrix4x4::FromRows({2, -1, 0.5f, 3}, {1, 4, 2, -1}, {-3, 1, 5, -2}, {0.5f, -2, 1, 1.5f});
    EXPECT_TRUE(Near(general.Inverse() * general, Matrix4x4::identity, 1e-5f));
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.1f, 100.0f);
    EXPECT_TRUE(Near(projection.Inverse() * projection, Matrix4x4::identity, 1e-4f));
}

// The zero matrix is the result for input that has no inverse, instead of infinities or NaN. The
// tolerance of 0 demands exact zeros. In the last case rows 1 and 3 add up to twice row 2, so the
// determinant cancels although no element is zero and no row is a multiple of another.
TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    const Matrix4x4 singular[] = {
        Matrix4x4::zero,
        Matrix4x4::Scale({1.0f, 0.0f, 1.0f}),
        Matrix4x4::FromRows({1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {0, 0, 0, 1}),  // dependent rows
        Matrix4x4::FromRows({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}),
    };
    for (const Matrix4x4& m : singular) {
        EXPECT_TRUE(Near(m.Inverse(), Matrix4x4::zero, 0.0f)) << m.ToString();
    }
}

TEST(Matrix4x4Test, PerspectiveMapsFrustumOntoOpenGlClipSpace) {
    const float fov = 60.0f;
    const float aspect = 16.0f / 9.0f;
    const float nearPlane = 0.3f;
    const float farPlane = 500.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, nearPlane, farPlane);
    // The field of view is the full vertical angle, so half of it gives the slope of the top
    // plane: tan(30 degrees) is about 0.577.
    const float halfHeight = std::tan(fov * 0.5f * ScalarMath::Deg2Rad);  // at distance 1

    struct Case {
        Vector3 view;
        Vector3 ndc;
    };
    // Points on the frustum's planes must land on the faces of the cube from -1 to 1. Width is
    // height times aspect, so the horizontal edge at distance d is halfHeight * aspect * d.
    const Case cases[] = {
        {{0.0f, 0.0f, nearPlane}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, farPlane}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, halfHeight * nearPlane, nearPlane}, {0.0f, 1.0f, -1.0f}},
        {{halfHeight * aspect * farPlane, 0.0f, farPlane}, {1.0f, 0.0f, 1.0f}},
        {{-halfHeight * aspect * 10.0f, -halfHeight * 10.0f, 10.0f}, {-1.0f, -1.0f, 0.0f}},  // z checked below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.ToString());
        const Vector3 ndc = p.MultiplyPoint(c.view);
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f);
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f);
        // The exact float comparison works because the table copies these same constants. Between
        // the planes depth is not linear: at distance 10 of 500 it is already about 0.94, so that
        // case checks the range instead of a value.
        if (c.view.z == nearPlane || c.view.z == farPlane) {
            EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f);
        } else {
            EXPECT_GT(ndc.z, -1.0f);
            EXPECT_LT(ndc.z, 1.0f);
        }
        // Clip w is the view-space depth: in front of the camera means positive z.
        EXPECT_FLOAT_EQ((p * ToVector4(c.view, 1.0f)).w, c.view.z);
    }
    // Depth increases with distance.
    EXPECT_LT(p.MultiplyPoint({0.0f, 0.0f, 5.0f}).z, p.MultiplyPoint({0.0f, 0.0f, 6.0f}).z);
}

TEST(Matrix4x4Test, OrthoMapsBoxOntoUnitCube) {
    // The box is off-centre on each axis, so mixing up two bounds or dropping the offset changes
    // the result.
    const Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 2.0f, -1.0f, 3.0f, 0.5f, 20.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4.0f, -1.0f, 0.5f}), {-1.0f, -1.0f, -1.0f}));
    EXPECT_TRUE(Near(o.MultiplyPoint({2.0f, 3.0f, 20.0f}), {1.0f, 1.0f, 1.0f}));
    // The centre of the box: (-4 + 2) / 2 = -1, (-1 + 3) / 2 = 1 and (0.5 + 20) / 2 = 10.25.
    EXPECT_TRUE(Near(o.MultiplyPoint({-1.0f, 1.0f, 10.25f}), Vector3::zero));
}

TEST(Matrix4x4Test, LookAtPlacesObjectFacingTarget) {
    const Vector3 from{2.0f, 5.0f, -3.0f};
    const Vector3 to{-1.0f, 1.0f, 9.0f};
    // LookAt gives the object-to-world matrix, with from as its position. A view matrix is its
    // inverse, as used further down.
    const Matrix4x4 world = Matrix4x4::LookAt(from, to);
    const Vector3 direction = (to - from).Normalized();
    EXPECT_TRUE(Near(world.MultiplyPoint3x4(Vector3::zero), from));
    EXPECT_TRUE(Near(world.MultiplyVector(Vector3::forward), direction));
    EXPECT_GT(world.MultiplyVector(Vector3::up).y, 0.0f);                                       // stays upright
    EXPECT_NEAR(Vector3::Dot(world.MultiplyVector(Vector3::right), Vector3::up), 0.0f, 1e-5f);  // no roll

    // As a camera: the target lands dead centre of the screen, between the clip planes.
    const Matrix4x4 view = world.Inverse();
    // to - from is (-3, -4, 12), whose length is 13, so the target ends up at (0, 0, 13) on the
    // camera's positive z axis.
    const Vector3 inView = view.MultiplyPoint3x4(to);
    EXPECT_TRUE(Near(inView, {0.0f, 0.0f, Vector3::Distance(from, to)}, 1e-4f));
    const Vector3 ndc = (Matrix4x4::Perspective(70.0f, 1.0f, 0.1f, 50.0f) * view).MultiplyPoint(to);
    EXPECT_NEAR(ndc.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-5f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

}  // namespace
}  // namespace engine
