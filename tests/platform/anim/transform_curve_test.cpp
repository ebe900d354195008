/*
 * Checks how keys become values between, on and outside their times, and how a clip orders its
 * events. The curves are evaluated directly at chosen times, with no animator or world involved.
 * Positions and scales leave the fourth component at zero; rotations use all four as a quaternion.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_clip.h"
#include "platform/anim/transform_curve.h"
#include "platform/math/quaternion.h"

using engine::ClipProperty;
using engine::Quaternion;
using engine::TransformCurve;
using engine::Vector4;

TEST(TransformCurve, PassesThroughItsKeysAndHoldsBeyondThem) {
    TransformCurve curve("Body", ClipProperty::LocalPosition);
    // Added out of time order on purpose: evaluation depends on the keys being sorted. Outside the
    // range from 0 to 2 the nearest end key is held, with no extrapolation.
    curve.AddKey(1.0f, {2, 0, 0, 0});
    curve.AddKey(0.0f, {0, 0, 0, 0});
    curve.AddKey(2.0f, {0, 4, 0, 0});
    EXPECT_EQ(curve.Evaluate(0.0f), (Vector4{0, 0, 0, 0}));
    EXPECT_EQ(curve.Evaluate(1.0f), (Vector4{2, 0, 0, 0}));
    EXPECT_EQ(curve.Evaluate(2.0f), (Vector4{0, 4, 0, 0}));
    EXPECT_EQ(curve.Evaluate(-1.0f), (Vector4{0, 0, 0, 0}));
    EXPECT_EQ(curve.Evaluate(5.0f), (Vector4{0, 4, 0, 0}));
}

TEST(TransformCurve, EasesOutOfAndIntoEndKeysWithoutJumps) {
    TransformCurve curve("", ClipProperty::LocalPosition);
    curve.AddKey(0.0f, {0, 0, 0, 0});
    curve.AddKey(1.0f, {1, 0, 0, 0});
    EXPECT_NEAR(curve.Evaluate(0.5f).x, 0.5f, 1e-6f);
    EXPECT_LT(curve.Evaluate(0.1f).x, 0.1f);  // starts slower than a straight line
    EXPECT_GT(curve.Evaluate(0.9f).x, 0.9f);
    float previous = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        const float x = curve.Evaluate(static_cast<float>(i) / 100.0f).x;
        EXPECT_GE(x, previous);
        // A straight line would rise by 0.01 per step. The bound of 0.02 leaves room for the
        // steeper middle that slow ends require, yet catches a jump.
        EXPECT_LT(x - previous, 0.02f);
        previous = x;
    }
}

TEST(TransformCurve, AKeyAtAnExistingTimeReplacesIt) {
    TransformCurve curve("", ClipProperty::LocalScale);
    curve.AddKey(0.5f, {1, 1, 1, 0});
    curve.AddKey(0.5f, {2, 2, 2, 0});
    EXPECT_EQ(curve.keyCount(), 1u);
    EXPECT_EQ(curve.Evaluate(0.5f), (Vector4{2, 2, 2, 0}));
}

TEST(TransformCurve, RotationsTurnTheShortWaySmoothly) {
    engine::AnimationClip clip("Turn", 1.0f);
    clip.AddRotationKey("", 0.0f, Quaternion::Euler(0, 10, 0));
    // The same rotation as 350 degrees, given with the opposite sign: still the 20 degree way round.
    const Quaternion far = Quaternion::Euler(0, -10, 0);
    // A quaternion and its negation are the same rotation, but blending the raw components towards
    // this one would go the long way, 340 degrees. The signs have to be matched first.
    clip.AddRotationKey("", 1.0f, {-far.x, -far.y, -far.z, -far.w});
    const TransformCurve& curve = clip.curves().front();
    auto at = [&](float t) {
        const Vector4 v = curve.Evaluate(t);
        return Quaternion{v.x, v.y, v.z, v.w};
    };
    // Half way from 10 to -10 degrees is no rotation at all.
    EXPECT_NEAR(Quaternion::Angle(at(0.5f), Quaternion::identity), 0.0f, 0.01f);
    float previous = 0.0f;
    for (int i = 1; i <= 20; ++i) {
        const float turned = Quaternion::Angle(at(static_cast<float>(i) / 20.0f), Quaternion::Euler(0, 10, 0));
        // 20 degrees in 20 steps is about 1 per step: the small slack absorbs rounding, and the
        // limit of 2 rules out the long way.
        EXPECT_GE(turned, previous - 1e-3f);
        EXPECT_LT(turned - previous, 2.0f);
        previous = turned;
    }
    EXPECT_NEAR(previous, 20.0f, 0.01f);
}

TEST(AnimationClip, KeepsEventsInTimeOrderAndCanClearThem) {
    engine::AnimationClip clip("Attack", 1.0f);
    clip.AddEvent({0.5f, "B"});
    clip.AddEvent({0.1f, "A"});
    // Same time as B: events at equal times stay in the order they were added.
    clip.AddEvent({0.5f, "C"});
    ASSERT_EQ(clip.events().size(), 3u);
    EXPECT_EQ(clip.events()[0].functionName, "A");
    EXPECT_EQ(clip.events()[1].functionName, "B");
    EXPECT_EQ(clip.events()[2].functionName, "C");
    clip.ClearEvents();
    EXPECT_TRUE(clip.events().empty());
}
