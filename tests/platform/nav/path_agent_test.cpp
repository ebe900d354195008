/*
 * Runs path agents over hand-registered floors and obstacles and watches where they actually walk.
 * A level's geometry has to be registered before the scan, and each test scans before it places
 * its agent. The parameterized suite sends an agent past several obstacle shapes and samples its
 * position at every step, while the single tests cover speed changes, time scale, deactivation and
 * being moved from outside. A recurring rule is that the destination outlives such interruptions,
 * so the agent carries on without being given it again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "nav_level.h"

namespace {

using engine::NavGeometry;
using engine::PathAgent;
using engine::Quaternion;
using engine::Vector3;
using nav_testing::Flat;
using nav_testing::NavLevel;

// Each case describes its obstacle twice: once as geometry for the scan and once as an independent
// footprint test. The two must be kept in step by hand, or the walk is judged against the wrong
// shape.
struct ObstacleCase {
    const char* name;
    std::function<void(NavGeometry&)> add;
    // Whether a point lies on the obstacle's footprint grown by `margin`.
    std::function<bool(Vector3, float margin)> onFootprint;
};

bool OnBox(Vector3 p, Vector3 center, Vector3 half, Quaternion rotation, float margin) {
    // Undoing the rotation brings the point into the box's own frame, where the test is a plain
    // comparison per axis. Height is ignored. With a half length of 5 and a margin of 0.25, a
    // local x of 5.2 still counts as on the box.
    const Vector3 local = Quaternion::Inverse(rotation) * (p - center);
    return std::abs(local.x) <= half.x + margin && std::abs(local.z) <= half.z + margin;
}

class AroundObstacle : public testing::TestWithParam<ObstacleCase> {};

// The obstacles all sit at the origin, on the straight line from start to target, so arriving
// without touching the footprint means the agent went around.
TEST_P(AroundObstacle, ReachesTheTargetBehindWithoutSteppingOnIt) {
    NavLevel nav;
    nav.Floor(20);
    GetParam().add(nav.geometry());
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({0, 0, -5});
    const Vector3 target{0, 0, 5};
    agent.SetDestination(target);

    // Stays true once set, so a brief step onto the footprint is still reported after the agent
    // has left it.
    bool stepped = false;
    const bool reached = nav.world.StepUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            // The mesh keeps the agent's radius from walls; a little corner cutting is allowed.
            stepped = stepped || GetParam().onFootprint(p, 0.25f);
            return Flat(p, target) < 0.3f;
        },
        15.0);

    EXPECT_TRUE(reached) << "ended at " << agent.transform().position().ToString();
    EXPECT_FALSE(stepped);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, AroundObstacle,
    testing::Values(ObstacleCase{"Wall",
                                 [](NavGeometry& g) {
                                     g.obstacleBoxes.push_back({{0, 1, 0}, {5, 1, 0.2f}});
                                 },
                                 [](Vector3 p, float m) {
                                     return OnBox(p, {0, 1, 0}, {5, 1, 0.2f}, Quaternion::identity, m);
                                 }},
                    // Thinner than a voxel: the wall must still be solid all along.
                    ObstacleCase{"ThinFence",
                                 [](NavGeometry& g) {
                                     // These are half extents, so the fence is only 0.04 thick.
                                     g.obstacleBoxes.push_back({{0, 1, 0}, {5, 1, 0.02f}});
                                 },
                                 [](Vector3 p, float m) {
                                     return OnBox(p, {0, 1, 0}, {5, 1, 0.02f}, Quaternion::identity, m);
                                 }},
                    ObstacleCase{"TurnedWall",
                                 [](NavGeometry& g) {
                                     g.obstacleBoxes.push_back({{0, 1, 0}, {5, 1, 0.3f}, Quaternion::Euler(0, 30, 0)});
                                 },
                                 [](Vector3 p, float m) {
                                     return OnBox(p, {0, 1, 0}, {5, 1, 0.3f}, Quaternion::Euler(0, 30, 0), m);
                                 }},
                    ObstacleCase{"Barrel",
                                 [](NavGeometry& g) {
                                     g.obstacleCylinders.push_back({{0, 1, 0}, 2.5f, 2.0f});
                                 },
                                 [](Vector3 p, float m) {
                                     return Flat(p, {0, 0, 0}) <= 2.5f + m;
                                 }},
                    // Lower than the highest step, yet still something to go around.
                    ObstacleCase{"LowBox",
                                 [](NavGeometry& g) {
                                     // Centre and half height are both 0.15, so the box rises from
                                     // the floor to 0.3.
                                     g.obstacleBoxes.push_back({{0, 0.15f, 0}, {3, 0.15f, 1}});
                                 },
                                 [](Vector3 p, float m) {
                                     // The height values differ from those of the geometry without
                                     // effect, since OnBox compares only x and z.
                                     return OnBox(p, {0, 0, 0}, {3, 1, 1}, Quaternion::identity, m);
                                 }}),
    [](const testing::TestParamInfo<ObstacleCase>& param) { return param.param.name; });

TEST(PathAgent, MaxSpeedZeroStopsItWithinAFrameAndAPositiveSpeedSetsItOffAgain) {
    NavLevel nav;
    nav.Floor(30);
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({-10, 0, 0});
    const Vector3 target{10, 0, 0};
    agent.SetDestination(target);
    nav.world.StepSeconds(1.0);
    // Makes sure the agent is really under way; otherwise the stop below would pass for one that
    // never moved.
    ASSERT_GT(agent.transform().position().x, -8.5f);
    // It has turned from its start facing (+z) toward where it walks (+x).
    EXPECT_GT(Vector3::Dot(agent.transform().forward(), Vector3::right), 0.99f);

    agent.SetMaxSpeed(0);
    const Vector3 stoppedAt = agent.transform().position();
    nav.world.Step();
    // Checked after a single step so that a gradual slow-down would fail, then again after two
    // seconds to rule out creeping.
    EXPECT_LT(Vector3::Distance(agent.transform().position(), stoppedAt), 1e-4f);
    nav.world.StepSeconds(2.0);
    EXPECT_LT(Vector3::Distance(agent.transform().position(), stoppedAt), 1e-4f);
    EXPECT_TRUE(agent.hasDestination());

    // Only the speed is restored. Arriving without another SetDestination shows that a speed of
    // zero pauses the walk and does not end it.
    agent.SetMaxSpeed(3.5f);
    EXPECT_TRUE(nav.Reaches(agent, target, 10.0));
}

TEST(PathAgent, MovesInScaledTime) {
    // Builds a fresh world per call so that the two runs share nothing. It uses EXPECT for the
    // scan because ASSERT cannot be used in a function that returns a value.
    auto walked = [](float timeScale) {
        NavLevel nav;
        nav.world.context().time().SetTimeScale(timeScale);
        nav.Floor(30);
        EXPECT_TRUE(nav.finder.Scan());
        PathAgent& agent = nav.Agent({-10, 0, 0});
        // So high an acceleration makes the run-up negligible, and the distance is simply speed
        // times time: 2 * 2 = 4 at normal scale and 2 at half scale.
        agent.SetAcceleration(1000);
        agent.SetMaxSpeed(2);
        agent.SetDestination({10, 0, 0});
        nav.world.StepSeconds(2.0);
        return agent.transform().position().x + 10;
    };
    const float normal = walked(1.0f);
    EXPECT_NEAR(normal, 4.0f, 0.1f);
    EXPECT_NEAR(walked(0.5f), normal / 2, 0.1f);
}

TEST(PathAgent, LeavesTheCrowdWhileInactiveAndGoesOnWhenActiveAgain) {
    NavLevel nav;
    nav.Floor(30);
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({-10, 0, 0});
    const Vector3 target{10, 0, 0};
    agent.SetDestination(target);
    nav.world.StepSeconds(1.0);

    agent.gameObject().SetActive(false);
    // Read before any step, so the agent has to leave the crowd as part of being deactivated and
    // not on the next update.
    EXPECT_EQ(nav.finder.crowdAgentCount(), 0);
    const Vector3 leftAt = agent.transform().position();
    nav.world.StepSeconds(1.0);
    EXPECT_EQ(agent.transform().position(), leftAt);

    agent.gameObject().SetActive(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    nav.world.Step();
    // It must pick up from where it was left; a larger jump would mean that it had been placed
    // somewhere else on rejoining.
    EXPECT_LT(Vector3::Distance(agent.transform().position(), leftAt), 0.2f);
    EXPECT_TRUE(nav.Reaches(agent, target, 10.0));
}

TEST(PathAgent, PutElsewhereByOtherCodeItWalksOnFromThere) {
    NavLevel nav;
    nav.Floor(30);
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({-10, 0, 0});
    const Vector3 target{10, 0, 0};
    agent.SetDestination(target);
    nav.world.StepSeconds(0.5);

    // Writes the transform behind the agent's back. The agent has to adopt the new place; if it
    // wrote back its own idea of the position, the next step would return it to the old path.
    agent.transform().SetPosition({5, 0, 8});
    nav.world.Step();
    // The allowance covers the little it may walk during that one step.
    EXPECT_LT(Flat(agent.transform().position(), {5, 0, 8}), 0.2f);
    EXPECT_TRUE(nav.Reaches(agent, target, 10.0));
}

}  // namespace
