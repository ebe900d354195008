/*
 * Checks how gradients blend, how a trail collects and drops its points, and how a line guards its
 * indices. A trail is driven by moving its object and stepping the world: a step may record the
 * new position and removes points that have grown too old. A line holds just the points it is
 * given.
 */
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "platform/render/gradient.h"
#include "platform/render/line_renderer.h"
#include "platform/render/trail_renderer.h"
#include "support/test_world.h"

using engine::Color;
using engine::Vector3;
using testing_support::TestWorld;

TEST(Gradient, ColourAndAlphaKeysBlendSeparatelyAndHoldBeyondTheEnds) {
    engine::Gradient g;
    EXPECT_TRUE(g.Evaluate(0.3f) == Color::white) << "opaque white until set";
    // The keys are given last first, so the gradient must sort them. Colour runs over 0 to 1 but
    // alpha only over 0.25 to 0.75. At 0.5 both are halfway; at 0.75 the colour is three quarters
    // blue while alpha has already reached 0.
    g.SetKeys({{Color::blue, 1.0f}, {Color::red, 0.0f}}, {{1.0f, 0.25f}, {0.0f, 0.75f}});
    struct Case {
        float t;
        Color expected;
    };
    for (const Case c : {Case{-1.0f, {1, 0, 0, 1}}, Case{0.0f, {1, 0, 0, 1}}, Case{0.5f, {0.5f, 0, 0.5f, 0.5f}},
                         Case{0.75f, {0.25f, 0, 0.75f, 0}}, Case{2.0f, {0, 0, 1, 0}}}) {
        EXPECT_TRUE(g.Evaluate(c.t) == c.expected) << "t " << c.t << ": " << g.Evaluate(c.t).ToString();
    }
}

TEST(TrailRenderer, RecordsWhereItMovesAndForgetsWhatIsOlderThanItsTime) {
    TestWorld world;  // 1/60 s frames
    auto& trail = world.Create("Comet").AddComponent<engine::TrailRenderer>();
    trail.time = 1.0f;
    trail.minVertexDistance = 0.5f;
    for (int i = 0; i < 120; ++i) {
        // At 0.1 a frame a point is due about every fifth frame. The 120 frames last 2 s, twice
        // the trail time, so early points must have been dropped by the end.
        trail.transform().SetPosition({0.1f * static_cast<float>(i), 0, 0});
        world.Step();
    }
    // This refers to the live list of the trail, so the checks further down see later changes
    // without asking again.
    const auto& points = trail.points();
    ASSERT_FALSE(points.empty());
    const double now = world.context().time().timeAsDouble();
    EXPECT_LE(now - points.front().time, 1.0 + 1e-9) << "nothing older than a second";
    // The oldest point can be younger than 1 s by about one spacing, some 0.1 s, but not by much
    // more, or points would be dropped too early.
    EXPECT_GT(now - points.front().time, 0.85);
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_GE(Vector3::Distance(points[i - 1].position, points[i].position), 0.5f - 1e-4f);
    EXPECT_EQ(trail.positionCount(), static_cast<int>(points.size()) + 1) << "the head is drawn too";

    trail.emitting = false;
    const std::size_t kept = points.size();
    // A jump this far would certainly add a point if the trail were still emitting.
    trail.transform().SetPosition({50, 0, 0});
    world.Step();
    EXPECT_LE(points.size(), kept) << "no new points while not emitting";
    world.StepSeconds(1.1);
    EXPECT_TRUE(points.empty()) << "the old ones age out";
}

TEST(TrailRenderer, DeactivationClearsItSoAPooledObjectDoesNotStreak) {
    TestWorld world;
    auto& trail = world.Create("Coin").AddComponent<engine::TrailRenderer>();
    // With no minimum distance every step records a point, so five steps give five.
    trail.minVertexDistance = 0.0f;
    for (int i = 0; i < 5; ++i) {
        trail.transform().SetPosition({static_cast<float>(i), 0, 0});
        world.Step();
    }
    EXPECT_EQ(trail.points().size(), 5u);
    trail.gameObject().SetActive(false);
    trail.transform().SetPosition({100, 0, 0});
    // Had the old points survived, the trail would now reach from 4 to 100; one point at the new
    // place shows a fresh start.
    trail.gameObject().SetActive(true);
    world.Step();
    ASSERT_EQ(trail.points().size(), 1u);
    EXPECT_TRUE(trail.points()[0].position == Vector3(100, 0, 0));
}

TEST(LineRenderer, PointsOutsideItsCountAreRefusedWithALogLine) {
    TestWorld world;
    auto& line = world.Create("Aim").AddComponent<engine::LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 0, 5});
    // Capturing starts after the valid calls, so the two errors belong to the index just past the
    // end and the negative one.
    engine::LogCapture log;
    line.SetPosition(2, {1, 1, 1});
    line.SetPosition(-1, {1, 1, 1});
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 2u);
    EXPECT_EQ(line.positionCount(), 2);
    EXPECT_TRUE(line.GetPosition(1) == Vector3(0, 0, 5));
}
