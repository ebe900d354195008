/*
 * Pins down the scalar helpers with tables of inputs and hand-computed results: tolerance
 * comparison, angle differences, wrapping, interpolation, stepping and damping. The simpler
 * helpers are checked one call at a time. SmoothDamp is instead run in loops that feed each
 * returned value back in and pass the same velocity variable again, because its behaviour only
 * shows over many frames. Those loops check limits on every step and the resting place at the end,
 * and one compares against the closed-form curve.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/scalar_math.h"

namespace engine {
namespace {

TEST(ScalarMath, ApproximatelyUsesRelativeToleranceWithTinyFloor) {
    struct Case {
        float a;
        float b;
        bool expected;
    };
    // The tolerance scales with the operands: at 1e6 it is about 1, so a gap of 0.5 passes and a
    // gap of 2 fails. Near zero a purely relative tolerance would shrink to nothing, so the last
    // rows pin the tiny floor that takes over there.
    const Case cases[] = {
        {1.0f, 1.0f, true},         {1.0f, 1.0000001f, true},  {1.0f, 1.00001f, false},
        {-1.0f, 1.0f, false},       {1e6f, 1e6f + 0.5f, true},  // within a millionth of the magnitude
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 1e-40f, true},       // denormals are noise
        {0.0f, 1e-30f, false},                                  // but small normal values are not
        {0.0f, -0.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScalarMath::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the operands must not change the answer, which would fail if the tolerance were
        // scaled by just one of them.
        EXPECT_EQ(ScalarMath::Approximately(c.b, c.a), c.expected) << "symmetry: " << c.b << " vs " << c.a;
    }
}

TEST(ScalarMath, DeltaAngleIsShortestSignedDifferenceInHalfOpenRange) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Differences are reduced by whole turns into (-180, 180]. From -725 to 725 is 1450, and
    // taking off four turns (1440) leaves 10. An exact half turn comes out as +180 in either
    // direction, so 0 to -180 also expects 180.
    const Case cases[] = {
        {0, 90, 90},   {90, 0, -90},  {350, 10, 20},  {10, 350, -20},  {-10, 10, 20},
        {0, 180, 180}, {180, 0, 180}, {0, -180, 180}, {0, 181, -179},  {0, 179, 179},
        {0, 360, 0},   {720, 0, 0},   {0, 540, 180},  {-725, 725, 10}, {45.5f, 45.5f, 0},
    };
    for (const Case& c : cases) {
        const float delta = ScalarMath::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.expected, 1e-3f) << c.current << " -> " << c.target;
        // EXPECT_NEAR would still accept 180.0005, so the open lower end and closed upper end of
        // the range are asserted on their own.
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(ScalarMath, RepeatAndPingPongWrapIncludingNegatives) {
    EXPECT_FLOAT_EQ(ScalarMath::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(ScalarMath::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(ScalarMath::Repeat(3.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ScalarMath::Repeat(-1e-8f, 360.0f), 360.0f);  // rounds up to the length, never past it

    EXPECT_FLOAT_EQ(ScalarMath::PingPong(0.25f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(ScalarMath::PingPong(1.5f, 1.0f), 0.5f);
    // PingPong has a period of twice the length: 1.5 is on the way back down (2 - 1.5 = 0.5),
    // while 2.5 has begun the next climb and is again 0.5. Negative input mirrors around zero.
    EXPECT_FLOAT_EQ(ScalarMath::PingPong(2.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ScalarMath::PingPong(-0.25f, 1.0f), 0.25f);
}

TEST(ScalarMath, AngleInterpolationGoesTheShortWayRound) {
    // The result is the start plus a share of the signed shortest difference and is not wrapped
    // back into one turn: 350 + 0.5 * 20 = 360, not 0. Callers must accept angles outside 0 to
    // 360.
    EXPECT_FLOAT_EQ(ScalarMath::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(ScalarMath::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(ScalarMath::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);  // t clamped to 1

    EXPECT_FLOAT_EQ(ScalarMath::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(ScalarMath::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // When the remaining difference fits in the step, the target is returned as given, so the
    // answer is 10 and not the equivalent 370.
    EXPECT_FLOAT_EQ(ScalarMath::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);  // within reach: lands on target
}

TEST(ScalarMath, MoveTowardsNeverOvershoots) {
    EXPECT_FLOAT_EQ(ScalarMath::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(ScalarMath::MoveTowards(5.0f, -5.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(ScalarMath::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(ScalarMath::MoveTowards(1.0f, 1.0f, 5.0f), 1.0f);
}

TEST(ScalarMath, LerpFamilyClampsOnlyWhereItShould) {
    EXPECT_FLOAT_EQ(ScalarMath::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(ScalarMath::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(ScalarMath::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(ScalarMath::LerpUnclamped(2.0f, 4.0f, 3.0f), 8.0f);

    EXPECT_FLOAT_EQ(ScalarMath::InverseLerp(2.0f, 4.0f, 2.5f), 0.25f);
    // A reversed range works as well: (2.5 - 4) / (2 - 4) = 0.75.
    EXPECT_FLOAT_EQ(ScalarMath::InverseLerp(4.0f, 2.0f, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(ScalarMath::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_FLOAT_EQ(ScalarMath::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // empty range: no division by zero
}

TEST(ScalarMath, SignTreatsZeroAsPositive) {
    EXPECT_EQ(ScalarMath::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero and so counts as positive; an implementation reading
    // the sign bit would return -1 here.
    EXPECT_EQ(ScalarMath::Sign(-0.0f), 1.0f);
    EXPECT_EQ(ScalarMath::Sign(-1e-30f), -1.0f);
    EXPECT_EQ(ScalarMath::Clamp(5, 0, 3), 3);
    EXPECT_EQ(ScalarMath::Clamp(-0.5f, 0.0f, 1.0f), 0.0f);
}

TEST(ScalarMath, SmoothDampConvergesWithoutOvershooting) {
    struct Case {
        float start;
        float target;
        float startVelocity;
        float smoothTime;
        float maxSpeed;
        float deltaTime;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 0.3f, ScalarMath::Infinity, 1.0f / 60.0f},
        {10.0f, -5.0f, 0.0f, 0.3f, ScalarMath::Infinity, 1.0f / 60.0f},
        {0.0f, 10.0f, 0.0f, 0.1f, ScalarMath::Infinity, 0.5f},          // step far longer than the smoothing time
        {0.0f, 10.0f, 0.0f, 0.0f, ScalarMath::Infinity, 1.0f / 30.0f},  // zero smoothing time is clamped, not divided by
        {0.0f, 100.0f, 0.0f, 0.5f, 20.0f, 1.0f / 60.0f},
        {0.0f, 1.0f, 50.0f, 0.3f, ScalarMath::Infinity, 1.0f / 60.0f},  // arriving fast: the spring alone would overshoot
        {0.0f, -1.0f, -80.0f, 0.2f, ScalarMath::Infinity, 1.0f / 30.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " -> " << c.target << " v0=" << c.startVelocity);
        float value = c.start;
        float velocity = c.startVelocity;
        // Multiplying by the direction lets one pair of inequalities serve rising and falling
        // cases. Going from 10 to -5 it is -1, so the overshoot check becomes value >= -5.
        const float direction = c.target > c.start ? 1.0f : -1.0f;
        // Ten seconds is ample even for the capped row, which needs at least 100 / 20 = 5 seconds
        // to cover its distance.
        for (float time = 0.0f; time < 10.0f; time += c.deltaTime) {
            const float previous = value;
            value = ScalarMath::SmoothDamp(value, c.target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_TRUE(std::isfinite(value) && std::isfinite(velocity));
            ASSERT_LE((value - c.target) * direction, 0.0f) << "overshot at t=" << time << ": " << value;
            // The small allowance absorbs float rounding once the value has all but settled; a
            // real step backwards still fails.
            ASSERT_GE((value - previous) * direction, -1e-6f) << "moved backwards at t=" << time;
        }
        EXPECT_NEAR(value, c.target, 1e-3f);
    }
}

TEST(ScalarMath, SmoothDampFollowsTheCriticallyDampedCurve) {
    // From rest, a critically damped spring with omega = 2 / smoothTime leaves (1 + omega t) e^(-omega t) of the
    // distance still to go.
    const float smoothTime = 0.3f;
    const float dt = 1.0f / 60.0f;
    const float omega = 2.0f / smoothTime;
    float value = 0.0f;
    float velocity = 0.0f;
    for (int frame = 1; frame <= 120; ++frame) {
        value = ScalarMath::SmoothDamp(value, 10.0f, velocity, smoothTime, ScalarMath::Infinity, dt);
        const float t = static_cast<float>(frame) * dt;
        // With omega about 6.67, frame 9 is t = 0.15 and omega t = 1, so 2/e or about 74% of the
        // way remains and the value should be near 2.64. Comparing every frame catches a wrong
        // shape that still ends at the target.
        const float expected = 10.0f - 10.0f * (1.0f + omega * t) * std::exp(-omega * t);
        ASSERT_NEAR(value, expected, 0.03f) << "frame " << frame;
    }
}

TEST(ScalarMath, SmoothDampRespectsMaxSpeed) {
    float value = 0.0f;
    float velocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = value;
        value = ScalarMath::SmoothDamp(value, 1000.0f, velocity, 0.2f, 5.0f, dt);
        // Speed is measured from the actual displacement, not from the velocity variable. The cap
        // of 5 allows about 0.083 per frame, and the extra 1% covers rounding.
        EXPECT_LE((value - before) / dt, 5.0f * 1.01f) << "frame " << frame;
    }
    // Without this lower bound a value that never moved would pass the loop. Two seconds at the
    // cap give at most about 10, so more than 5 shows real progress.
    EXPECT_GT(value, 5.0f);  // still moving at roughly the capped speed after two seconds
}

TEST(ScalarMath, SmoothDampAtRestOrWithNoTimeStaysPut) {
    float velocity = 0.0f;
    EXPECT_EQ(ScalarMath::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, ScalarMath::Infinity, 1.0f / 60.0f), 3.0f);
    EXPECT_EQ(velocity, 0.0f);

    // A zero time step would make any velocity derived by dividing by it infinite or NaN, and that
    // would spoil later frames, so the velocity must stay finite. Its exact value is left open.
    velocity = 2.0f;
    EXPECT_EQ(ScalarMath::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, ScalarMath::Infinity, 0.0f), 3.0f);
    EXPECT_TRUE(std::isfinite(velocity));
}

}  // namespace
}  // namespace engine
