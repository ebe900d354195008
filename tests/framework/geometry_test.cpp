/*
 * Checks the angle helper and the Bezier curve helpers against values worked out by hand. The path
 * functions take their number of points from the static Bezier::pointCount, which the tests change
 * and the fixture restores.
 */
#include <gtest/gtest.h>

#include "framework/bezier.h"
#include "framework/transform_tools.h"

using engine::Vector3;

TEST(TransformTools, CalculaAngleWrapsByAFullTurnExceptAtMinusPi) {
    struct Case {
        float x, y;
        double degrees;
    };
    // The results equal the arc tangent of y over x, plus a full turn if negative, less 90
    // degrees. For (1, -1) that is -45 + 360 - 90 = 225.
    const Case cases[] = {
        {1, 0, -90},  {0, 1, 0},    {-1, 0, 90},
        {0, -1, 180}, {1, -1, 225}, {-1, -0.0f, -270},  // the arc tangent's -pi is not wrapped
        {0, 0, -90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TransformTools::CalculaAngle(c.x, c.y), c.degrees, 1e-12) << c.x << ", " << c.y;
    EXPECT_NEAR(TransformTools::CalculaAngle(-1, -0.0001f), 90.0057, 1e-4) << "just below -x: wrapped by 2 pi";
}

class BezierPath : public ::testing::Test {
protected:
    // The count is shared by all callers, so a changed value would carry over into the next test.
    void TearDown() override { Bezier::pointCount = 15.0f; }
    const Vector3 a{0, 0, 0}, c{5, 10, 0}, b{10, 0, 2};
};

TEST_F(BezierPath, QuadraticPathHasFifteenPointsFromTheFirstStepToExactlyTheEnd) {
    EXPECT_EQ(Bezier::pointCount, 15.0f);
    const auto path = Bezier::Bezier2Path(a, c, b);
    ASSERT_EQ(path.size(), 15u);
    EXPECT_EQ(path.front(), Bezier::Bezier2(a, c, b, 1.0f / 15.0f)) << "the start point is not in the list";
    EXPECT_FALSE(path.front() == a);
    EXPECT_TRUE(path.back().ExactlyEquals(b));
    // Index i holds the point at (i + 1) / 15, because the list starts one step after the start
    // point.
    EXPECT_EQ(path[6], Bezier::Bezier2(a, c, b, 7.0f / 15.0f));
}

TEST_F(BezierPath, CurvesMatchTheirPolynomials) {
    EXPECT_EQ(Bezier::Bezier2(a, c, b, 0.5f), a * 0.25f + c * 0.5f + b * 0.25f);
    const Vector3 c2{8, -4, 1};
    EXPECT_EQ(Bezier::Bezier3(a, c, c2, b, 0.5f), (a + c * 3.0f + c2 * 3.0f + b) * 0.125f);
    EXPECT_TRUE(Bezier::Bezier3(a, c, c2, b, 0.0f).ExactlyEquals(a));
    const auto path = Bezier::Bezier3Path(a, c, c2, b);
    ASSERT_EQ(path.size(), 15u);
    EXPECT_TRUE(path.back().ExactlyEquals(b));
}

TEST_F(BezierPath, AFractionalCountTakesItsIntegerPart) {
    // The steps are still divided by 4.5, so the fourth and last point lies at 4 / 4.5, about
    // 0.889.
    Bezier::pointCount = 4.5f;
    const auto path = Bezier::Bezier2Path(a, c, b);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path.back(), Bezier::Bezier2(a, c, b, 4.0f / 4.5f)) << "the end point is then never reached";

    Bezier::pointCount = 0.0f;
    EXPECT_TRUE(Bezier::Bezier2Path(a, c, b).empty());
    Bezier::pointCount = -3.0f;
    EXPECT_TRUE(Bezier::Bezier3Path(a, c, c, b).empty());
}
