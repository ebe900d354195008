/*
 * Checks movement along a path, first the sampled geometry by itself and then tweens that move and
 * turn a transform along it. SampledPath is built from a start position and further points, and is
 * then evaluated by the fraction of its length. The tween tests use the transform's current
 * position as that start, so expected positions come from elapsed time times path length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/sampled_path.h"
#include "platform/tween/transform_tweens.h"
#include "tween_world.h"

using engine::Ease;
using engine::PathMode;
using engine::PathOptions;
using engine::PathType;
using engine::Quaternion;
using engine::SampledPath;
using engine::Transform;
using engine::Vector3;
using tween_testing::TweenWorld;

TEST(SampledPath, LinearPathsAreMeasuredByLength) {
    SampledPath path;
    // The legs measure 3, 1, 0 and 4, together 8. So 0.375 is 3 units along, the first corner, and
    // 0.75 is 6 units along, 2 up the last leg. At 0.5 the path stands on the doubled point, where
    // the direction must come from the leg after it, as the zero-length one has none.
    const std::vector<Vector3> points = {{3, 0, 0}, {3, 0, 1}, {3, 0, 1}, {3, 4, 1}};
    path.Build({0, 0, 0}, points, PathType::Linear, 10);
    EXPECT_FLOAT_EQ(path.length(), 8.0f);
    EXPECT_EQ(path.Evaluate(0.0f), (Vector3{0, 0, 0}));
    EXPECT_EQ(path.Evaluate(0.375f), (Vector3{3, 0, 0}));
    EXPECT_EQ(path.Evaluate(0.5f), (Vector3{3, 0, 1}));
    EXPECT_EQ(path.Evaluate(0.75f), (Vector3{3, 2, 1}));
    EXPECT_TRUE(path.Evaluate(1.0f).ExactlyEquals({3, 4, 1}));
    EXPECT_EQ(path.Direction(0.1f), Vector3::right);
    EXPECT_EQ(path.Direction(0.45f), Vector3::forward);
    EXPECT_EQ(path.Direction(0.5f), Vector3::up) << "the repeated point is skipped";

    path.Build({1, 1, 1}, {}, PathType::Linear, 10);
    EXPECT_EQ(path.Evaluate(0.5f), (Vector3{1, 1, 1})) << "no points: it stays";
    EXPECT_EQ(path.Direction(0.5f), Vector3::zero);
}

TEST(SampledPath, CurvedPathsPassThroughTheirPointsAtTheResolutionAsked) {
    SampledPath path;
    const std::vector<Vector3> points = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    path.Build({0, 0, 0}, points, PathType::CatmullRom, 10);
    // Three segments of 10 samples plus the start make 31, so point i sits at index 10 * (i + 1).
    ASSERT_EQ(path.samples().size(), 31u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(path.samples()[10 * (i + 1)], points[i]);
    EXPECT_GT(path.length(), 3.0f * 1.41421356f) << "a curve is no shorter than its chords";
    path.Build({0, 0, 0}, points, PathType::CatmullRom, 0);
    EXPECT_EQ(path.samples().size(), 4u) << "at least one sample per segment";
}

TEST(PathTween, TravelsFromWhereItStandsAndLooksAlongItsWay) {
    TweenWorld w(0.1);
    Transform& dropped = w.Make("Dropped", {0, 1, 0});
    const std::vector<Vector3> points = {{2, 1, 0}, {2, 1, 2}};
    // From (0, 1, 0) the path is 4 long. Three frames cover 1.2 of it, still on the first leg;
    // seven cover 2.8, which is 0.8 into the second, where the object has turned to face forward.
    engine::TweenPath(dropped, points, 1.0f, {.lookAlongPath = true}).SetEase(Ease::Linear);
    w.Step(3);
    EXPECT_EQ(dropped.position(), (Vector3{1.2f, 1, 0}));
    EXPECT_LT(Quaternion::Angle(dropped.rotation(), Quaternion::LookRotation(Vector3::right)), 0.01f);
    w.Step(4);
    EXPECT_EQ(dropped.position(), (Vector3{2, 1, 0.8f}));
    EXPECT_LT(Quaternion::Angle(dropped.rotation(), Quaternion::LookRotation(Vector3::forward)), 0.01f);
    w.Step(3);
    EXPECT_TRUE(dropped.position().ExactlyEquals({2, 1, 2}));
}

TEST(PathTween, TopDownLooksAlongTheGroundAndYoyoLooksBack) {
    TweenWorld w(0.1);
    Transform& walker = w.Make("Walker");
    const std::vector<Vector3> climb = {{0, 3, 4}};
    engine::TweenPath(walker, climb, 1.0f, {.mode = PathMode::TopDown2D, .lookAlongPath = true})
        .SetEase(Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo);
    w.Step(5);
    // The climb rises 3 while going 4 forward, yet the walker faces level: the top-down mode
    // leaves height out of the looking direction.
    EXPECT_LT(Quaternion::Angle(walker.rotation(), Quaternion::LookRotation(Vector3::forward)), 0.01f);
    w.Step(7);
    EXPECT_LT(Quaternion::Angle(walker.rotation(), Quaternion::LookRotation(Vector3::back)), 0.01f);
    // At 1.2 s the way back is 0.2 s old, so the walker stands at 0.8 of the climb: 0.8 * 3 = 2.4
    // and 0.8 * 4 = 3.2.
    EXPECT_EQ(walker.position(), (Vector3{0, 2.4f, 3.2f}));
}

TEST(PathTween, ALocalPathRunsInTheParentsSpace) {
    TweenWorld w(0.1);
    Transform& parent = w.Make("Canvas", {100, 0, 0});
    // The scale sets local and world positions clearly apart: local (1, 1, 0) becomes 100 + 10 * 1
    // = 110 and 10 * 1 = 10 in the world.
    parent.SetLocalScale({10, 10, 10});
    Transform& hand = w.world.Create("Hand", &parent).transform();
    const std::vector<Vector3> points = {{1, 0, 0}, {1, 1, 0}};
    engine::TweenLocalPath(hand, points, 1.0f, {.type = PathType::CatmullRom, .resolution = 10});
    w.StepSeconds(1.0);
    EXPECT_TRUE(hand.localPosition().ExactlyEquals({1, 1, 0}));
    EXPECT_EQ(hand.position(), (Vector3{110, 10, 0}));
}
