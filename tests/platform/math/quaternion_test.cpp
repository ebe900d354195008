/*
 * Checks Quaternion as a rotation: its axis and Euler conventions, products, inverses, conversions
 * both ways, and interpolation. Since q and -q describe the same rotation and several Euler
 * triples can too, results are mostly compared by what they do to vectors, through SameRotation
 * and Near. Exact comparison is kept for fallbacks, such as identity for a zero direction, and for
 * results that must snap to a given value. SampleRotations and mathtest::EulerGrid provide the
 * inputs for properties that should hold in general.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "math_expect.h"
#include "platform/math/quaternion.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameAngle;
using mathtest::SameRotation;

// Dot(q, q) is the squared length, so no square root is needed. A NaN component makes the
// comparison false and so counts as not unit.
bool IsUnit(Quaternion q) { return std::abs(Quaternion::Dot(q, q) - 1.0f) < 1e-5f; }

// A spread of rotations used wherever a property should hold for any rotation.
std::vector<Quaternion> SampleRotations() {
    return {
        Quaternion::identity,
        Quaternion::Euler(0.0f, 90.0f, 0.0f),
        Quaternion::Euler(90.0f, 0.0f, 0.0f),
        Quaternion::Euler(0.0f, 0.0f, 180.0f),
        Quaternion::Euler(30.0f, -60.0f, 45.0f),
        Quaternion::Euler(-89.0f, 170.0f, 12.0f),
        Quaternion::AngleAxis(123.0f, {1.0f, 2.0f, -3.0f}),
        Quaternion::AngleAxis(359.0f, {0.0f, 1.0f, 1.0f}),
    };
}

// Gives for each triple the directions in which the three local axes must end up, so a wrong sign,
// handedness or order shows as a wrong axis. For {90, 90, 0}, pitch takes forward to down and yaw
// leaves it there; yawing first would have left it pointing right.
TEST(QuaternionTest, EulerFollowsTheAxisConventions) {
    struct Case {
        Vector3 euler;
        Vector3 forward;
        Vector3 up;
        Vector3 right;
    };
    const Case cases[] = {
        {{0, 0, 0}, Vector3::forward, Vector3::up, Vector3::right},
        {{0, 90, 0}, Vector3::right, Vector3::up, Vector3::back},  // yaw right
        {{0, -90, 0}, Vector3::left, Vector3::up, Vector3::forward},
        {{0, 180, 0}, Vector3::back, Vector3::up, Vector3::left},
        {{90, 0, 0}, Vector3::down, Vector3::forward, Vector3::right},  // pitch down
        {{-90, 0, 0}, Vector3::up, Vector3::back, Vector3::right},
        {{0, 0, 90}, Vector3::forward, Vector3::left, Vector3::up},  // roll left
        // Order: z first, then x, then y.
        {{90, 90, 0}, Vector3::down, Vector3::right, Vector3::back},
        {{0, 90, 90}, Vector3::right, Vector3::forward, Vector3::up},
        {{90, 0, 90}, Vector3::down, Vector3::left, Vector3::forward},
        {{45, 90, 0}, Vector3{0.7071068f, -0.7071068f, 0.0f}, Vector3{0.7071068f, 0.7071068f, 0.0f}, Vector3::back},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Euler" + c.euler.ToString());
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward));
        EXPECT_TRUE(Near(q * Vector3::up, c.up));
        EXPECT_TRUE(Near(q * Vector3::right, c.right));
        // The accessors must agree with rotating the unit axes, whichever way they are computed.
        EXPECT_TRUE(Near(q.Forward(), c.forward));
        EXPECT_TRUE(Near(q.Up(), c.up));
        EXPECT_TRUE(Near(q.Right(), c.right));
    }
}

TEST(QuaternionTest, EulerComposesSingleAxisRotationsYThenXThenZ) {
    for (const Vector3 e : {Vector3{30, 40, 50}, Vector3{-120, 10, 200}, Vector3{89, -45, 33}}) {
        // The right operand acts first, so z stands last although it is applied first. The angles
        // include some beyond 90 and 180 degrees, where a formula that assumes small ranges would
        // break.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) *
                                    Quaternion::AngleAxis(e.x, Vector3::right) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e.ToString();
    }
}

TEST(QuaternionTest, ProductAppliesRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right);
    // Pitch forward down, then yaw: down stays down.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    // Yaw forward to right, then pitch about x: right stays right.
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));

    // Uneven components with no zeros, so an error along any axis shows. The 8 samples give 64
    // ordered pairs.
    const Vector3 v{0.3f, -1.2f, 2.5f};
    for (const Quaternion a : SampleRotations()) {
        for (const Quaternion b : SampleRotations()) {
            EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
        }
    }
}

TEST(QuaternionTest, RotationPreservesLengthAndInverseUndoesIt) {
    // The length is sqrt(9 + 16 + 144) = 13, which a rotation must keep.
    const Vector3 v{3.0f, -4.0f, 12.0f};
    for (const Quaternion q : SampleRotations()) {
        SCOPED_TRACE(q.ToString());
        EXPECT_NEAR((q * v).Magnitude(), 13.0f, 1e-4f);
        // operator== tells q from -q, so the product has to come out with w near +1 and not -1,
        // also for samples whose own w is negative.
        EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity);
        EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-4f));
    }
    // A non-unit quaternion still inverts the product.
    const Quaternion scaled{0.0f, 2.0f, 0.0f, 2.0f};
    // The squared length is 4 + 4 = 8, so the conjugate alone would give a product with w = 8. The
    // inverse has to divide by the squared length.
    EXPECT_EQ(Quaternion::Inverse(scaled) * scaled, Quaternion::identity);
}

// Compares rotations instead of angles, because the triple that comes back may differ from the one
// put in: {120, 0, 0} returns as {60, 180, 180}. ASSERT stops at the first bad triple, where
// EXPECT could print thousands of failures.
TEST(QuaternionTest, EulerAnglesRoundTripOverTheWholeSphere) {
    std::vector<Vector3> angles = mathtest::EulerGrid();
    // Near and at gimbal lock, plus values just outside the canonical ranges.
    const Vector3 extra[] = {
        {90, 30, 45},           {-90, 30, 45},   {89.999f, 30, 45},  {90.001f, 30, 45},
        {-89.99f, -100, 7},     {89.9f, 10, 20}, {89.99f, -70, 250}, {270, 0, 0},
        {359.9f, 0.1f, 359.9f}, {0, 360, 0},     {720, -720, 1080},  {0.001f, 0, 0},
        {180, 180, 180},        {45, 45, 45},    {-45, -45, -45},    {135, 200, -30},
    };
    angles.insert(angles.end(), std::begin(extra), std::end(extra));

    for (const Vector3 input : angles) {
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 e = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            // The range is half open. Adding 360 to a tiny negative angle can round to exactly 360
            // in float, which this check rejects.
            ASSERT_TRUE(e[i] >= 0.0f && e[i] < 360.0f) << "Euler" << input.ToString() << " gave " << e.ToString();
        }
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-5f))
            << "Euler" << input.ToString() << " -> " << e.ToString();
        // The sign of the quaternion and its length must not matter.
        const Quaternion negatedScaled{-2.0f * q.x, -2.0f * q.y, -2.0f * q.z, -2.0f * q.w};
        ASSERT_TRUE(SameRotation(Quaternion::Euler(negatedScaled.EulerAngles()), q, 1e-5f)) << input.ToString();
    }
}

// Fixes which of the equivalent triples is returned: each angle in 0 to 360, and x within 90
// degrees of level. Negative angles wrap, so -30 becomes 330.
TEST(QuaternionTest, EulerAnglesReturnsCanonicalInputsUnchanged) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, -40, -50}, {330, 320, 310}},
        {{0, 359, 1}, {0, 359, 1}},
        {{89, 200, 300}, {89, 200, 300}},
        {{120, 0, 0}, {60, 180, 180}},  // x past the pole flips y and z instead
        // Gimbal lock: only y - z (x = 90) or y + z (x = -90) is defined; it is all put in y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 45}, {90, 345, 0}},
        {{-90, 30, 45}, {270, 75, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.input).EulerAngles();
        SCOPED_TRACE("Euler" + c.input.ToString() + " -> " + e.ToString());
        // Compared modulo 360, since rounding may return an expected 0 as a value just below 360.
        EXPECT_TRUE(SameAngle(e.x, c.expected.x));
        EXPECT_TRUE(SameAngle(e.y, c.expected.y));
        EXPECT_TRUE(SameAngle(e.z, c.expected.z));
    }

    // Rotations built in float arithmetic land exactly on the pole too and must still be read as gimbal locked.
    const Quaternion composed = Quaternion::AngleAxis(30.0f, Vector3::up) *
                                Quaternion::AngleAxis(90.0f, Vector3::right) *
                                Quaternion::AngleAxis(45.0f, Vector3::forward);
    const Vector3 e = composed.EulerAngles();
    // At x = 90 only y - z matters: 30 - 45 = -15, which wraps to 345.
    EXPECT_TRUE(SameAngle(e.x, 90.0f));
    EXPECT_TRUE(SameAngle(e.y, 345.0f)) << e.y;
    // Exactly zero, unlike the other angles: in gimbal lock z is fixed and the whole turn goes
    // into y. A small remainder here would mean that the pole was not recognised.
    EXPECT_EQ(e.z, 0.0f);
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::down).EulerAngles() == (Vector3{90.0f, 0.0f, 0.0f}));
}

TEST(QuaternionTest, LookRotationPointsForwardWithUpAsCloseAsPossible) {
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    // Covers directions that are not unit length, an up vector that is not unit length and up
    // vectors at a slant. None of the pairs is parallel, since the expected up below would then be
    // the normalised zero vector; parallel input has its own test.
    const Case cases[] = {
        {Vector3::forward, Vector3::up},        {Vector3::right, Vector3::up},      {Vector3::back, Vector3::up},
        {{1.0f, 1.0f, 1.0f}, Vector3::up},      {{0.0f, -1.0f, 1.0f}, Vector3::up}, {{3.0f, 0.0f, 0.0f}, {0, 5, 0}},
        {Vector3::right, Vector3::forward},     {Vector3::up, Vector3::back},       {{0.2f, -0.9f, 0.1f}, {1, 1, 0}},
        {Vector3::forward, {0.0f, 1.0f, 1.0f}},  // up not perpendicular: only its perpendicular part counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString() + " up " + c.up.ToString());
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(IsUnit(q));
        const Vector3 f = c.forward.Normalized();
        EXPECT_TRUE(Near(q.Forward(), f));
        // Forward is met exactly and up gives way. For forward (0, 0, 1) and up (0, 1, 1),
        // removing the part along forward leaves (0, 1, 0).
        EXPECT_TRUE(Near(q.Up(), Vector3::ProjectOnPlane(c.up, f).Normalized()));
        // Up cross forward, in this order, gives right: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). The
        // reverse order would give left.
        EXPECT_TRUE(Near(q.Right(), Vector3::Cross(q.Up(), f)));
    }
}

TEST(QuaternionTest, LookRotationRebuildsAnyRotationFromItsAxes) {
    for (const Vector3 e : mathtest::EulerGrid()) {
        const Quaternion q = Quaternion::Euler(e);
        // Two perpendicular axes fix the third, so forward and up are enough to recover the whole
        // rotation, including when forward itself points straight up or down.
        ASSERT_TRUE(SameRotation(Quaternion::LookRotation(q.Forward(), q.Up()), q, 1e-4f)) << e.ToString();
    }
}

TEST(QuaternionTest, LookRotationDegenerateInputsStayFinite) {
    // With no direction to face, the result is exactly identity, whatever up is.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero).ExactlyEquals(Quaternion::identity));
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero, Vector3::right).ExactlyEquals(Quaternion::identity));

    // Up is parallel to these, or so nearly parallel that their cross product is about 1e-7 long.
    // Normalising that to find the right axis would yield NaN or noise, so a different way to
    // choose the roll is needed.
    const Vector3 parallelForwards[] = {Vector3::up, Vector3::down, {0.0f, 1.0f, 1e-7f}, {0.0f, 7.0f, 0.0f}};
    for (const Vector3 forward : parallelForwards) {
        SCOPED_TRACE(forward.ToString());
        const Quaternion q = Quaternion::LookRotation(forward, Vector3::up);
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        EXPECT_TRUE(IsUnit(q));
        // Roll is free here, but forward must still be honoured.
        EXPECT_TRUE(Near(q.Forward(), forward.Normalized(), 1e-4f));
    }
    // Looking straight down tips the rest pose over, so up ends up pointing forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::down).Up(), Vector3::forward));
    // A zero up still gives a valid rotation facing forward.
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::right, Vector3::zero).Forward(), Vector3::right));
}

TEST(QuaternionTest, FromToRotationTurnsFromIntoTo) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Includes equal directions of different length, where the turn is zero, and exact opposites,
    // where the cross product vanishes and any perpendicular axis would do. Lengths differ in
    // several cases because only direction may count.
    const Case cases[] = {
        {Vector3::forward, Vector3::right}, {Vector3::up, {1.0f, 1.0f, 0.0f}},
        {{1, 2, 3}, {-2.0f, 0.5f, 1.0f}},   {{0, 0, 5}, {0, 0, 2}},
        {Vector3::forward, Vector3::back},  {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},    {{1, 1, 0}, {-2, -2, 0}},
        {{1, 2, 3}, {-1, -2, -3}},          {{0.0f, 1.0f, 1e-4f}, Vector3::down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(IsUnit(q));
        // Both sides are normalised, since a rotation cannot change the length of from to match
        // to.
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 1e-4f));
        // Shortest: turns by exactly the angle between them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.2f);
    }
    // A horizontal half turn is about up, not a flip over.
    EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::up, Vector3::up));
    // A zero vector has no direction to turn, so the result is exactly identity.
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up).ExactlyEquals(Quaternion::identity));
}

// In the first case the vectors are about 0.015 degrees short of opposite, which makes 1 + dot of
// the unit vectors about 3.3e-8. Floats just below 1 are about 6e-8 apart, so a formula resting on
// that sum has no correct digits left. The tolerance of 2e-6 is therefore much tighter than the
// 1e-4 in the test above.
TEST(QuaternionTest, FromToRotationStaysAccurateForNearlyOppositeVectors) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Within a fraction of a degree of opposite: where the textbook formulas lose most of their digits.
    const Case cases[] = {
        {{1.0f, 2.0f, 3.0f}, {-1.001f, -2.0f, -3.0f}},
        {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0001f}},
        {{0.3f, -0.5f, 0.8f}, {-0.3f, 0.5f, -0.8001f}},
        {{0.1f, 0.7f, 0.2f}, {-0.1f, -0.7f, -0.20002f}},
        {{3.0f, -1.0f, 2.0f}, {-3.0f, 1.0003f, -2.0f}},
        {{-0.273544133f, 0.533050418f, -0.800643981f}, {0.273278654f, -0.532448709f, 0.799830198f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 2e-6f))
            << c.from.ToString() << " -> " << c.to.ToString();
    }
}

TEST(QuaternionTest, AngleAxisAndBack) {
    struct Case {
        float angle;
        Vector3 axis;
        float expectedAngle;
        Vector3 expectedAxis;
    };
    // A negative angle comes back as a positive one about the reversed axis, as both give the same
    // quaternion. An angle above 180 is kept: 270 degrees has w = cos(135 degrees), about -0.707,
    // and that negative w is what separates it from 90 degrees about the opposite axis.
    const Case cases[] = {
        {90.0f, Vector3::up, 90.0f, Vector3::up},
        {90.0f, {0.0f, 3.0f, 0.0f}, 90.0f, Vector3::up},  // axis length does not matter
        {-90.0f, Vector3::up, 90.0f, Vector3::down},
        {270.0f, {1.0f, 1.0f, 0.0f}, 270.0f, Vector3{1.0f, 1.0f, 0.0f}.Normalized()},
        {180.0f, Vector3::forward, 180.0f, Vector3::forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        float angle = 0.0f;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.expectedAngle, 1e-3f);
        EXPECT_TRUE(Near(axis, c.expectedAxis));
    }
    // No axis means no rotation, whatever the angle.
    EXPECT_TRUE(Quaternion::AngleAxis(45.0f, Vector3::zero).ExactlyEquals(Quaternion::identity));
    // Starts at a value that cannot be the right answer, so a call that leaves angle unwritten is
    // noticed.
    float angle = -1.0f;
    Vector3 axis;
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // Identity has no defined axis. Extracting one divides by sin(0), so the check is that a
    // finite value comes back, not which one.
    EXPECT_TRUE(std::isfinite(axis.x));
}

TEST(QuaternionTest, AngleIsTheShortestTurnBetweenRotations) {
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, quarter), 90.0f, 1e-3f);
    // The dot product with identity is cos(135 degrees), about -0.707. Its sign has to be dropped
    // to get 90 instead of 270.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)), 90.0f, 1e-3f);
    const Quaternion negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    EXPECT_EQ(Quaternion::Angle(quarter, negated), 0.0f);
    // Nearly equal rotations give exactly 0, not a small remainder. The loop in the RotateTowards
    // test relies on this to end.
    EXPECT_EQ(Quaternion::Angle(quarter, Quaternion::AngleAxis(90.00001f, Vector3::up)), 0.0f);
}

// The z turn is applied first, so changing it by 0.1 degrees gives rotations exactly 0.1 degrees
// apart. The dot products with q are about 1 - 4e-7 for 0.1 degrees and 1 - 2.4e-6 for 0.25, and
// the equality limit has to lie between the two. Unlike SameRotation, operator== treats q and -q
// as different.
TEST(QuaternionTest, EqualityThresholdAndSign) {
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_EQ(q, Quaternion::Euler(10.0f, 20.0f, 30.1f));   // about 0.1 degrees apart
    EXPECT_NE(q, Quaternion::Euler(10.0f, 20.0f, 30.25f));  // beyond the threshold
    EXPECT_NE(q, (Quaternion{-q.x, -q.y, -q.z, -q.w}));     // same rotation, opposite sign
    EXPECT_TRUE(q.ExactlyEquals(q));
    EXPECT_FALSE(q.ExactlyEquals(Quaternion::Euler(10.0f, 20.0f, 30.001f)));
}

TEST(QuaternionTest, LerpAndSlerpHitEndpointsAndTakeTheShortWay) {
    const Quaternion a = Quaternion::Euler(10.0f, -30.0f, 5.0f);
    const Quaternion b = Quaternion::Euler(-40.0f, 100.0f, 60.0f);
    // Both functions go through the same checks by pointer, which requires them to share one
    // signature and to have no overloads; otherwise auto could not deduce a type.
    for (auto interpolate : {&Quaternion::Lerp, &Quaternion::Slerp}) {
        EXPECT_TRUE(SameRotation(interpolate(a, b, 0.0f), a));
        EXPECT_TRUE(SameRotation(interpolate(a, b, 1.0f), b));
        EXPECT_TRUE(SameRotation(interpolate(a, b, -0.5f), a));  // clamped
        EXPECT_TRUE(SameRotation(interpolate(a, b, 1.5f), b));
        // A straight blend of two unit quaternions is shorter than 1, so Lerp has to normalise its
        // result.
        EXPECT_TRUE(IsUnit(interpolate(a, b, 0.3f)));

        // b given with the opposite sign is the same rotation: the midpoint must be the 45-degree one, not 135.
        const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up);
        const Quaternion flipped{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
        EXPECT_TRUE(
            SameRotation(interpolate(Quaternion::identity, flipped, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up)));
    }
}

TEST(QuaternionTest, SlerpMovesAtConstantAngularSpeed) {
    const Quaternion target = Quaternion::AngleAxis(120.0f, {1.0f, 1.0f, 0.0f});
    for (const float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        const Quaternion q = Quaternion::Slerp(Quaternion::identity, target, t);
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), 120.0f * t, 0.05f) << t;
    }
    // Goes on past the target at the same speed: 120 * 1.5 = 180 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, target, 1.5f),
                             Quaternion::AngleAxis(180.0f, {1.0f, 1.0f, 0.0f})));
    // Nearly identical inputs do not divide by a vanishing sine.
    const Quaternion nearly = Quaternion::AngleAxis(0.001f, Vector3::up);
    EXPECT_TRUE(IsUnit(Quaternion::Slerp(Quaternion::identity, nearly, 0.5f)));
}

// Walks from one rotation to the other, checking that no step is longer than allowed, that the
// path stays within the total angle and that the number of steps is the smallest possible.
TEST(QuaternionTest, RotateTowardsStepsWithoutOvershootAndArrives) {
    struct Case {
        Quaternion from;
        Quaternion to;
        float step;
    };
    const Case cases[] = {
        {Quaternion::identity, Quaternion::AngleAxis(90.0f, Vector3::up), 10.0f},
        {Quaternion::Euler(10, 20, 30), Quaternion::Euler(-80, 200, 5), 7.5f},
        {Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::right), 25.0f},  // 90 the short way
        {Quaternion::identity, Quaternion::AngleAxis(179.0f, Vector3::forward), 179.5f},
    };
    for (const Case& c : cases) {
        const float total = Quaternion::Angle(c.from, c.to);
        Quaternion current = c.from;
        int steps = 0;
        // Ends on an angle of exactly 0, which works because nearly equal rotations report 0. The
        // limit of 1000 keeps a rotation that never arrives from hanging the test.
        while (Quaternion::Angle(current, c.to) > 0.0f && steps < 1000) {
            const Quaternion next = Quaternion::RotateTowards(current, c.to, c.step);
            // The extra 0.05 degrees absorbs the rounding in measuring small angles.
            ASSERT_LE(Quaternion::Angle(current, next), c.step + 0.05f);
            ASSERT_LE(Quaternion::Angle(c.from, next), total + 0.05f) << "went past the target";
            current = next;
            ++steps;
        }
        // A turn of 90 degrees in steps of 25 takes ceil(3.6) = 4. Subtracting 1e-3 matters when
        // the division comes out even: 90 / 10 measured as 9.000001 would otherwise round up to 10
        // steps.
        EXPECT_EQ(steps, static_cast<int>(std::ceil(total / c.step - 1e-3f))) << c.to.ToString();
        EXPECT_TRUE(SameRotation(current, c.to));
    }
    const Quaternion far = Quaternion::AngleAxis(50.0f, Vector3::up);
    // A step larger than the remaining angle returns the target itself, with no rounding error
    // left over.
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, far, 360.0f).ExactlyEquals(far));
    // A negative step stays put; it does not turn away from the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, far, -5.0f), Quaternion::identity));
    // Both the angle left and the step are zero, so their ratio is undefined. A NaN result would
    // fail SameRotation.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(far, far, 0.0f), far));
}

TEST(QuaternionTest, NormalizedRescalesAndZeroBecomesIdentity) {
    // The length is sqrt(9 + 16) = 5, so y becomes 3 / 5 and w becomes 4 / 5.
    const Quaternion q = Quaternion{0.0f, 3.0f, 0.0f, 4.0f}.Normalized();
    EXPECT_TRUE(IsUnit(q));
    EXPECT_FLOAT_EQ(q.y, 0.6f);
    EXPECT_FLOAT_EQ(q.w, 0.8f);
    // A zero quaternion cannot be scaled to unit length, so it turns into identity instead of
    // dividing by zero.
    Quaternion zero{0.0f, 0.0f, 0.0f, 0.0f};
    zero.Normalize();
    EXPECT_TRUE(zero.ExactlyEquals(Quaternion::identity));
    EXPECT_TRUE(Quaternion{}.ExactlyEquals(Quaternion::identity));
}

TEST(QuaternionTest, ToStringUsesFiveDecimals) {
    // The order is x, y, z, w. Both y and w are the sine and cosine of half the angle, 45 degrees,
    // hence 0.70711.
    EXPECT_EQ(Quaternion::AngleAxis(90.0f, Vector3::up).ToString(), "(0.00000, 0.70711, 0.00000, 0.70711)");
}

}  // namespace
}  // namespace engine
