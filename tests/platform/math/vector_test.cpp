/*
 * Checks the two-, three- and four-component vectors against hand-computed results, with the
 * three-component type covered most fully. Two kinds of equality run through the tests: the ==
 * operator, which forgives tiny distances, and ExactlyEquals, which does not. The choice between
 * them matters, since == hides errors smaller than its threshold; exact comparison is used where a
 * result must be the very target, an untouched input or a true zero. Degenerate inputs such as
 * zero vectors and zero normals have defined results here rather than NaN.
 */
#include <gtest/gtest.h>

#include "math_expect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(VectorTest, EqualityIsApproximateWithFixedThreshold) {
    struct Case {
        float offset;
        bool equal;
    };
    // Squared distance below ~1e-10, i.e. distance below ~1e-5, counts as equal.
    const Case cases[] = {{0.0f, true}, {1e-6f, true}, {9e-6f, true}, {1.1e-5f, false}, {1e-4f, false}};
    // The offset is placed on different components so that one left out of the comparison would
    // show up. 9e-6 squared is 8.1e-11 and passes; 1.1e-5 squared is 1.21e-10 and does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        const Vector2 a2{1.0f, 2.0f};
        const Vector2 b2{1.0f, 2.0f + c.offset};
        const Vector2 c2{1.0f + c.offset, 2.0f};
        EXPECT_EQ(a2 == b2, c.equal);
        EXPECT_EQ(a2 != c2, !c.equal);

        const Vector3 a3{1.0f, 2.0f, 3.0f};
        const Vector3 b3{1.0f, 2.0f, 3.0f + c.offset};
        const Vector3 c3{1.0f + c.offset, 2.0f, 3.0f};
        const Vector3 tiny{c.offset, 0.0f, 0.0f};
        EXPECT_EQ(a3 == b3, c.equal);
        EXPECT_EQ(a3 != c3, !c.equal);
        // The threshold is the same near the origin as it is at 3.0; a relative tolerance would
        // reject these tiny offsets from zero.
        EXPECT_EQ(Vector3::zero == tiny, c.equal);

        const Vector4 a4{1.0f, 2.0f, 3.0f, 4.0f};
        const Vector4 b4{1.0f, 2.0f, 3.0f, 4.0f + c.offset};
        EXPECT_EQ(a4 == b4, c.equal);
    }
    // Offsets in several components add up.
    EXPECT_NE((Vector3{0.0f, 0.0f, 0.0f}), (Vector3{8e-6f, 8e-6f, 0.0f}));
    // This offset is well inside the tolerance of ==, so it shows that ExactlyEquals applies none.
    EXPECT_FALSE((Vector3{1.0f, 2.0f, 3.0f}).ExactlyEquals({1.0f, 2.0f, 3.0f + 1e-6f}));
    EXPECT_TRUE((Vector3{1.0f, 2.0f, 3.0f}).ExactlyEquals({1.0f, 2.0f, 3.0f}));
}

TEST(VectorTest, NormalizedGivesUnitOrZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    // The rows straddle the length below which a vector counts as having no direction: 1e-4 still
    // normalizes to a full unit vector, while 1e-6 becomes zero.
    const Case cases[] = {
        {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f, 0.0f}},
        {{0.0f, 0.0f, -7.0f}, Vector3::back},
        {{1e-4f, 0.0f, 0.0f}, Vector3::right},
        {{1e-6f, 0.0f, 0.0f}, Vector3::zero},  // too short to have a direction
        {Vector3::zero, Vector3::zero},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(c.input.Normalized(), c.expected)) << c.input.ToString();
        Vector3 inPlace = c.input;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, c.expected);
    }
    EXPECT_EQ((Vector2{3.0f, 4.0f}).Normalized(), (Vector2{0.6f, 0.8f}));
    // Exact comparison is essential: an input of 1e-6 returned unchanged would also pass as zero
    // under ==.
    EXPECT_TRUE((Vector2{1e-6f, 0.0f}).Normalized().ExactlyEquals(Vector2::zero));
}

TEST(VectorTest, CrossFollowsTheAxes) {
    struct Case {
        Vector3 a;
        Vector3 b;
        Vector3 expected;
    };
    // The axis rows fix the sign convention, right x up = forward, which the angle signs below
    // depend on. The general row works out as (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3), and
    // parallel vectors give zero.
    const Case cases[] = {
        {Vector3::right, Vector3::up, Vector3::forward},
        {Vector3::up, Vector3::forward, Vector3::right},
        {Vector3::forward, Vector3::right, Vector3::up},
        {Vector3::up, Vector3::right, Vector3::back},
        {{2.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, Vector3::zero},
        {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {-3.0f, 6.0f, -3.0f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::Cross(c.a, c.b), c.expected) << c.a.ToString() << " x " << c.b.ToString();
        EXPECT_EQ(Vector3::Cross(c.b, c.a), -c.expected);
    }
}

TEST(VectorTest, ProjectionAndReflection) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    // The projection divides by the normal's squared length: the dot product is 10, over 25 gives
    // 0.4, times 5 gives 2.
    EXPECT_EQ(Vector3::Project(v, {0.0f, 5.0f, 0.0f}), (Vector3{0.0f, 2.0f, 0.0f}));  // normal need not be unit
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, {0.0f, 3.0f, 0.0f}), (Vector3{1.0f, 0.0f, 3.0f}));
    // A zero normal defines no plane, so nothing is removed and the vector comes back whole.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.5f}, Vector3::up), (Vector3{1.0f, 1.0f, 0.5f}));
    // The side the normal faces makes no difference: 2 - 2 * (-2) * (-1) = -2, the same as with a
    // forward normal.
    EXPECT_EQ(Vector3::Reflect({0.0f, 0.0f, 2.0f}, Vector3::back), (Vector3{0.0f, 0.0f, -2.0f}));
}

TEST(VectorTest, AnglesInDegrees) {
    struct Case {
        Vector3 from;
        Vector3 to;
        float unsignedAngle;
        float signedAboutUp;
    };
    // Turning from forward to right about up is positive. The tiny row tilts right toward forward
    // by 1e-3 radians, 0.0573 degrees, so it is negative. An arc cosine of the dot product would
    // miss the tolerance there, because floats close to 1 are too coarse. A zero vector yields 0.
    const Case cases[] = {
        {Vector3::forward, Vector3::right, 90.0f, 90.0f},
        {Vector3::forward, Vector3::left, 90.0f, -90.0f},
        {Vector3::forward, {1.0f, 0.0f, 1.0f}, 45.0f, 45.0f},
        {Vector3::forward, Vector3::back, 180.0f, 180.0f},
        {Vector3::right, {5.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {Vector3::right, {1.0f, 0.0f, 1e-3f}, 0.0572958f, -0.0572958f},  // small angles stay accurate
        {Vector3::zero, Vector3::up, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedAngle, 1e-4f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::up), c.signedAboutUp, 1e-4f);
    }

    EXPECT_NEAR(Vector2::Angle(Vector2::right, {-1.0f, 1.0f}), 135.0f, 1e-4f);
    // In two dimensions counter-clockwise, from right to up, is the positive direction.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
}

TEST(VectorTest, MoveTowardsStopsExactlyOnTarget) {
    const Vector3 start{1.0f, 2.0f, 3.0f};
    const Vector3 target{4.0f, 6.0f, 3.0f};  // 5 away
    // The offset (3, 4, 0) has length 5, so a step of 1 adds a fifth of it: (0.6, 0.8, 0).
    EXPECT_EQ(Vector3::MoveTowards(start, target, 1.0f), (Vector3{1.6f, 2.8f, 3.0f}));
    EXPECT_TRUE(Vector3::MoveTowards(start, target, 5.0f).ExactlyEquals(target));
    EXPECT_TRUE(Vector3::MoveTowards(start, target, 100.0f).ExactlyEquals(target));
    // Start and target coincide, so the distance is zero and dividing by it to get a direction
    // would give NaN.
    EXPECT_TRUE(Vector3::MoveTowards(target, target, 1.0f).ExactlyEquals(target));

    Vector3 position = start;
    int steps = 0;
    // Exact arrival is the loop's exit, so a move that merely crept close would run on; the limit
    // of 100 keeps such a failure from hanging. Seven steps cover 4.9 and the eighth must land on
    // the target, not pass it.
    while (!position.ExactlyEquals(target) && steps < 100) {
        position = Vector3::MoveTowards(position, target, 0.7f);
        ++steps;
    }
    EXPECT_EQ(steps, 8);  // ceil(5 / 0.7)

    EXPECT_TRUE(Vector2::MoveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 6.0f).ExactlyEquals({3.0f, 4.0f}));
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 2.5f), (Vector2{1.5f, 2.0f}));
}

TEST(VectorTest, LerpClampsButLerpUnclampedExtrapolates) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{2.0f, 4.0f, -6.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{1.0f, 2.0f, -3.0f}));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), (Vector3{3.0f, 6.0f, -9.0f}));
    EXPECT_EQ(Vector2::Lerp({0.0f, 0.0f}, {2.0f, 2.0f}, 7.0f), (Vector2{2.0f, 2.0f}));
    EXPECT_EQ(Vector2::LerpUnclamped({0.0f, 0.0f}, {2.0f, 2.0f}, -1.0f), (Vector2{-2.0f, -2.0f}));
}

TEST(VectorTest, ClampMagnitudeKeepsDirection) {
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 30.0f, 40.0f}, 5.0f), (Vector3{0.0f, 3.0f, 4.0f}));
    // A vector already within the limit must come back bit for bit, not rescaled and slightly
    // rounded.
    EXPECT_TRUE(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 10.0f).ExactlyEquals({0.0f, 3.0f, 4.0f}));
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 0.0f), Vector3::zero);
}

TEST(VectorTest, ComponentwiseHelpersAndIndexing) {
    const Vector3 a{1.0f, -2.0f, 3.0f};
    const Vector3 b{-4.0f, 5.0f, 0.5f};
    EXPECT_TRUE(Vector3::Min(a, b).ExactlyEquals({-4.0f, -2.0f, 0.5f}));
    EXPECT_TRUE(Vector3::Max(a, b).ExactlyEquals({1.0f, 5.0f, 3.0f}));
    EXPECT_TRUE(Vector3::Scale(a, b).ExactlyEquals({-4.0f, -10.0f, 1.5f}));
    EXPECT_TRUE((2.0f * a).ExactlyEquals(a * 2.0f));
    EXPECT_TRUE((a / 2.0f).ExactlyEquals({0.5f, -1.0f, 1.5f}));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), -4.0f - 10.0f + 1.5f);
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::zero, {2.0f, 3.0f, 6.0f}), 7.0f);

    Vector3 v = a;
    // Indexing yields a reference, so the write reaches the component itself; the checks that
    // follow make sure its neighbours keep their values.
    v[1] = 9.0f;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 9.0f);
    EXPECT_EQ(v[2], 3.0f);
    Vector4 w{1.0f, 2.0f, 3.0f, 4.0f};
    w[3] = 8.0f;
    EXPECT_EQ(w.w, 8.0f);
    EXPECT_EQ((Vector2{3.0f, 4.0f})[1], 4.0f);
}

TEST(VectorTest, ConversionsBetweenSizes) {
    EXPECT_TRUE(ToVector3(Vector2{1.0f, 2.0f}).ExactlyEquals({1.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(ToVector2(Vector3{1.0f, 2.0f, 3.0f}).ExactlyEquals({1.0f, 2.0f}));
    EXPECT_TRUE(ToVector4(Vector3{1.0f, 2.0f, 3.0f}, 1.0f).ExactlyEquals({1.0f, 2.0f, 3.0f, 1.0f}));
    // The fourth component is dropped, not divided by: (1, 2, 3, 4) gives (1, 2, 3).
    EXPECT_TRUE(ToVector3(Vector4{1.0f, 2.0f, 3.0f, 4.0f}).ExactlyEquals({1.0f, 2.0f, 3.0f}));
}

TEST(VectorTest, ToStringUsesTwoDecimalsAndNoNegativeZero) {
    // Rounding -0.001 to two decimals would normally print as -0.00; the sign has to go once the
    // rounded value is zero.
    EXPECT_EQ((Vector3{1.236f, -5.0f, -0.001f}).ToString(), "(1.24, -5.00, 0.00)");
    EXPECT_EQ(Vector3::zero.ToString(), "(0.00, 0.00, 0.00)");
    EXPECT_EQ((Vector3{-1234.5f, 0.5f, 100.0f}).ToString(), "(-1234.50, 0.50, 100.00)");
    EXPECT_EQ((Vector2{0.126f, -0.25f}).ToString(), "(0.13, -0.25)");
}

}  // namespace
}  // namespace engine
