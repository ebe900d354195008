/*
 * Checks that planning follows the navigation mesh as a gate is closed, removed and closed again.
 * Each round keeps one order: change the boxes, Scan or Rebuild, Refresh the planner, then Plan.
 */
#include <gtest/gtest.h>

#include "autoplay/route_planner.h"
#include "platform/core/engine_context.h"
#include "platform/nav/path_finder.h"
#include "platform/nav/registered_nav_geometry.h"

namespace {

using engine::Vector3;

TEST(RoutePlanner, PlansThroughAGapOnceTheMeshWasRebuiltThere) {
    engine::EngineContext context;
    auto& finder = context.Service<engine::PathFinder>();
    auto& level = finder.UseGeometrySource<engine::RegisteredNavGeometry>();
    level.geometry().groundBoxes.push_back({{0, -0.5f, 0}, {15, 0.5f, 15}});
    // Read as centre and half-size, the walls span x from -15 to -2 and from 2 to 15; the gate,
    // from -3 to 3, overlaps both.
    level.geometry().obstacleBoxes.push_back({{-8.5f, 1, 0}, {6.5f, 1, 0.2f}});
    level.geometry().obstacleBoxes.push_back({{8.5f, 1, 0}, {6.5f, 1, 0.2f}});
    level.geometry().obstacleBoxes.push_back({{0, 1, 0}, {3, 1, 0.2f}});  // the gate
    ASSERT_TRUE(finder.Scan());

    RoutePlanner planner;
    EXPECT_TRUE(planner.Refresh(finder));
    Route route;
    // Plan succeeds even with the gate shut; only `complete` tells that the goal was not reached.
    ASSERT_TRUE(planner.Plan({0, 0, -6}, {0, 0, 6}, route));
    EXPECT_FALSE(route.complete);
    EXPECT_FALSE(planner.Refresh(finder)) << "nothing changed";

    // The gate was pushed last, so this removes it and leaves the walls.
    level.geometry().obstacleBoxes.pop_back();
    ASSERT_TRUE(finder.Rebuild(engine::NavBounds::Around({0, 1, 0}, {3, 1, 0.2f})));
    EXPECT_TRUE(planner.Refresh(finder));
    ASSERT_TRUE(planner.Plan({0, 0, -6}, {0, 0, 6}, route));
    EXPECT_TRUE(route.complete);
    // The straight line from z = -6 to z = 6 is 12 long.
    EXPECT_NEAR(route.length, 12.0f, 0.5f);

    // The level again, from the start: the gate stands.
    level.geometry().obstacleBoxes.push_back({{0, 1, 0}, {3, 1, 0.2f}});
    ASSERT_TRUE(finder.Scan());
    EXPECT_TRUE(planner.Refresh(finder));
    ASSERT_TRUE(planner.Plan({0, 0, -6}, {0, 0, 6}, route));
    EXPECT_FALSE(route.complete);
}

}  // namespace
