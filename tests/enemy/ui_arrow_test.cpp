/*
 * Checks the geometry behind the off-screen arrow: where a line crosses a screen edge, where a
 * point behind the camera lands on the screen, and how the arrow turns. The segment tests call a
 * static function on plain vectors, while the others need a world for their camera or transform.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "support/test_world.h"
#include "platform/core/screen.h"
#include "ui/ui_arrow.h"

namespace {

using engine::Vector3;

// A crossing counts when it lies inside both segments; touching at an end point or running along
// the other does not. In the second row the line x = 0 meets y = 1 at (0, 1).
TEST(UIArrowGeometry, SegmentsCrossOnlyProperly) {
    const struct {
        Vector3 a, b, c, d;
        bool crosses;
        Vector3 at;
    } cases[] = {
        {{-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, true, {0, 0, 0}},
        {{0, -2, 0}, {0, 2, 0}, {-1, 1, 0}, {1, 1, 0}, true, {0, 1, 0}},
        {{0, 0, 0}, {0, 2, 0}, {-1, 2, 0}, {1, 2, 0}, false, {}},   // touches at its end point
        {{-2, 0, 0}, {2, 0, 0}, {-1, 0, 0}, {1, 0, 0}, false, {}},  // along the other
        {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, -1, 0}, false, {}},   // apart
    };
    for (const auto& c : cases) {
        Vector3 at{9, 9, 9};
        EXPECT_EQ(UIArrow::SegmentsInterPoint(c.a, c.b, c.c, c.d, at), c.crosses);
        if (c.crosses) {
            EXPECT_LT((at - c.at).Magnitude(), 1e-5f);
        }
    }
}

// The diagonal from (-300, -300) to the origin passes exactly through corners[0], an end point of
// both edges, so a search over the edges can find no crossing at all.
TEST(UIArrowGeometry, ALineThroughACornerCrossesNeitherEdge) {
    const Vector3 corners[4] = {{-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {-100, 100, 0}};
    const Vector3 target{-300, -300, 0};
    const Vector3 player{0, 0, 0};
    Vector3 at;
    EXPECT_FALSE(UIArrow::SegmentsInterPoint(target, player, corners[1], corners[0], at)) << "bottom";
    EXPECT_FALSE(UIArrow::SegmentsInterPoint(target, player, corners[3], corners[0], at)) << "left";
}

TEST(UIArrowGeometry, APointBehindTheCameraIsPulledInFrontOnItsOwnSide) {
    testing_support::TestWorld world;
    world.context().Service<engine::Screen>().Set(540, 960);
    engine::GameObject& eye = world.Create("Eye");
    auto& camera = eye.AddComponent<engine::Camera>();
    // The screen is 540 wide, so its middle is 270. Dividing by a negative depth would mirror the
    // point, and a target on the left would show on the right.
    const engine::Vector2 left = UIArrow::WorldToScreenPointProjected(camera, {-5.0f, 0.0f, -10.0f});
    const engine::Vector2 right = UIArrow::WorldToScreenPointProjected(camera, {5.0f, 0.0f, -10.0f});
    const engine::Vector2 behind = UIArrow::WorldToScreenPointProjected(camera, {0.0f, 0.0f, -10.0f});
    EXPECT_LT(left.x, 270.0f);
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(behind.x, 270.0f, 1e-2f);
    EXPECT_TRUE(std::isfinite(behind.y));
}

TEST(UIArrowGeometry, TheDownAxisIsTurnedOntoTheDirection) {
    testing_support::TestWorld world;
    engine::GameObject& o = world.Create("Arrow");
    auto& arrow = o.AddComponent<UIArrow>();
    arrow.UILookAt(o.transform(), {-1.0f, -1.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    const Vector3 down = o.transform().rotation() * Vector3{0.0f, -1.0f, 0.0f};
    // The direction passed in has length sqrt(2), so it is normalized before comparing with the
    // rotated unit axis.
    EXPECT_LT((down - Vector3{-1.0f, -1.0f, 0.0f}.Normalized()).Magnitude(), 1e-4f);
}

}  // namespace
