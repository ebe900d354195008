#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include <DetourNavMesh.h>

#include "nav_level.h"
#include "platform/core/debug.h"
#include "platform/core/random.h"
#include "platform/nav/destination_setter.h"

namespace {

using engine::GameObject;
using engine::NavGeometry;
using engine::PathAgent;
using engine::Quaternion;
using engine::Vector3;
using nav_testing::Flat;
using nav_testing::NavLevel;

TEST(PathFinder, ARescanMakesTheAgentsUseTheNewLayout) {
    NavLevel nav;
    nav.Floor(20);
    nav.Wall({0, 0, 0}, 20);  // wall to wall: no way through
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({0, 0, -5});
    const Vector3 target{0, 0, 5};
    agent.SetDestination(target);
    nav.world.StepSeconds(3.0);
    EXPECT_LT(agent.transform().position().z, -0.4f);

    // The next level: a wall with a gap at its east end.
    nav.geometry().obstacleBoxes.clear();
    nav.Wall({-2, 0, 0}, 16);
    ASSERT_TRUE(nav.finder.Scan());
    EXPECT_TRUE(agent.isOnNavMesh());
    float crossedAtX = 0;
    bool onWall = false;
    const bool reached = nav.world.StepUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            if (std::abs(p.z) < 0.3f) crossedAtX = p.x;
            onWall = onWall || (p.x < 6.0f && std::abs(p.z) < 0.2f);
            return Flat(p, target) < 0.3f;
        },
        15.0);
    EXPECT_TRUE(reached);
    EXPECT_FALSE(onWall);
    EXPECT_GT(crossedAtX, 6.0f);
}

// The walkable area of the mesh on the ground plane, from its polygons.
double WalkableArea(const dtNavMesh& mesh) {
    double area = 0;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int k = 2; k < poly.vertCount; ++k) {
                const float* a = &tile->verts[3 * poly.verts[0]];
                const float* b = &tile->verts[3 * poly.verts[k - 1]];
                const float* c = &tile->verts[3 * poly.verts[k]];
                area += 0.5 * std::abs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]));
            }
        }
    }
    return area;
}

struct TiledCase {
    const char* name;
    std::function<void(NavLevel&)> level;
    float size;  // across the floor
};

class TiledScan : public testing::TestWithParam<TiledCase> {};

// The mesh in tiles covers what one tile over the whole level covers: the same area, the same points on it.
TEST_P(TiledScan, WalksTheSameGroundAsOneTile) {
    auto scan = [&](int tileCells, std::vector<bool>& onMesh) {
        NavLevel nav;
        engine::NavSettings settings;
        settings.tileCells = tileCells;
        nav.finder.SetSettings(settings);
        GetParam().level(nav);
        EXPECT_TRUE(nav.finder.Scan());
        // Off the level's half-metre lines, where the edges of the walkable ground lie.
        const float half = GetParam().size / 2;
        for (float z = 0.13f - half; z <= half; z += 0.5f) {
            for (float x = 0.13f - half; x <= half; x += 0.5f) {
                Vector3 found;
                onMesh.push_back(nav.finder.SamplePosition({x, 0, z}, 0.1f, found));
            }
        }
        return std::make_pair(WalkableArea(*nav.finder.navMesh()), nav.finder.tileCount());
    };
    std::vector<bool> tiledPoints, wholePoints;
    const auto [tiled, tiles] = scan(engine::NavSettings{}.tileCells, tiledPoints);
    const auto [whole, one] = scan(1 << 14, wholePoints);
    EXPECT_GT(tiles, 4);
    EXPECT_EQ(one, 1);
    EXPECT_NEAR(tiled, whole, whole * 0.01);
    int differ = 0;
    for (std::size_t i = 0; i < tiledPoints.size(); ++i) differ += tiledPoints[i] != wholePoints[i];
    EXPECT_LE(differ, static_cast<int>(tiledPoints.size()) / 100) << differ << " of " << tiledPoints.size();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TiledScan,
    testing::Values(TiledCase{"OpenFloor", [](NavLevel& nav) { nav.Floor(30); }, 30},
                    TiledCase{"Scattered",
                              [](NavLevel& nav) {
                                  nav.Floor(40);
                                  engine::Random random(7);
                                  for (int i = 0; i < 30; ++i) {
                                      const Vector3 at{random.Range(-17.0f, 17.0f), 0, random.Range(-17.0f, 17.0f)};
                                      const float yaw = random.Range(-180.0f, 180.0f);
                                      if (i % 3 == 0) {
                                          nav.Wall(at, random.Range(2.0f, 6.0f), 0.4f, yaw);
                                      } else if (i % 3 == 1) {
                                          nav.geometry().obstacleCylinders.push_back(
                                              {{at.x, 0.6f, at.z}, random.Range(0.4f, 0.8f), 1.2f});
                                      } else {
                                          const float half = random.Range(0.5f, 1.5f);
                                          nav.geometry().obstacleBoxes.push_back(
                                              {{at.x, half, at.z}, {half, half, half}, Quaternion::Euler(0, yaw, 0)});
                                      }
                                  }
                              },
                              40},
                    TiledCase{"PlatformAndRamp",
                              [](NavLevel& nav) {
                                  nav.Floor(30);
                                  nav.geometry().groundBoxes.push_back({{0, 0.75f, 10}, {4, 0.75f, 5}});
                                  nav.geometry().AddGroundPlane({0, 0.75f, 3}, {4, 4.4f}, Quaternion::Euler(-20, 0, 0));
                              },
                              30}),
    [](const testing::TestParamInfo<TiledCase>& param) { return param.param.name; });

TEST(PathFinder, AnAgentMadeBeforeTheFirstScanStandsStillUntilItThenSetsOff) {
    NavLevel nav;
    nav.Floor(20);
    PathAgent& agent = nav.Agent({-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    nav.world.StepSeconds(1.0);
    EXPECT_EQ(agent.transform().position(), Vector3(-5, 0, 0));
    EXPECT_FALSE(agent.isOnNavMesh());

    ASSERT_TRUE(nav.finder.Scan());
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(nav.Reaches(agent, {5, 0, 0}, 10.0));
}

TEST(PathFinder, WalksUpARampOntoAPlatform) {
    NavLevel nav;
    nav.Floor(30);
    // A platform 1.5 m high from z = 5 to 15, and a 20 degree ramp up to it from the south.
    nav.geometry().groundBoxes.push_back({{0, 0.75f, 10}, {4, 0.75f, 5}});
    const float run = 1.5f / std::tan(20.0f * 3.14159265f / 180.0f);
    nav.geometry().AddGroundPlane({0, 0.75f, 5 - run / 2}, {4, run / std::cos(20.0f * 3.14159265f / 180.0f)},
                                  Quaternion::Euler(-20, 0, 0));
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({0, 0, -5});
    agent.SetDestination({0, 1.5f, 12});
    EXPECT_TRUE(nav.Reaches(agent, {0, 0, 12}, 15.0));
    EXPECT_NEAR(agent.transform().position().y, 1.5f, 0.15f);
}

struct BarrenCase {
    const char* name;
    std::function<void(NavLevel&)> level;
};

class NothingWalkable : public testing::TestWithParam<BarrenCase> {};

TEST_P(NothingWalkable, OneLineIsLoggedAndTheAgentsStandStill) {
    NavLevel nav;
    nav.Floor(20);
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    nav.world.StepSeconds(0.5);

    nav.geometry().Clear();
    GetParam().level(nav);
    engine::LogCapture log;
    EXPECT_FALSE(nav.finder.Scan());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Path-finding scan: nothing walkable; agents stand still"});
    EXPECT_FALSE(nav.finder.hasMesh());
    EXPECT_FALSE(agent.isOnNavMesh());
    const Vector3 stoodAt = agent.transform().position();
    nav.world.StepSeconds(1.0);
    EXPECT_EQ(agent.transform().position(), stoodAt);
    EXPECT_EQ(log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, NothingWalkable,
    testing::Values(BarrenCase{"NoGeometrySource", [](NavLevel& nav) { nav.finder.SetGeometrySource(nullptr); }},
                    BarrenCase{"EmptyLevel", [](NavLevel&) {}},
                    BarrenCase{"OnlyObstacles",
                               [](NavLevel& nav) {
                                   nav.Wall({0, 0, 0}, 10);
                               }},
                    BarrenCase{"TooSteep",
                               [](NavLevel& nav) {
                                   nav.geometry().AddGroundPlane({0, 0, 0}, {20, 20}, Quaternion::Euler(60, 0, 0));
                               }},
                    BarrenCase{"NarrowerThanAnAgent",
                               [](NavLevel& nav) {
                                   nav.geometry().groundBoxes.push_back({{0, -0.5f, 0}, {0.4f, 0.5f, 10}});
                               }},
                    BarrenCase{"FloorUnderAWall",
                               [](NavLevel& nav) {
                                   nav.Floor(4);
                                   nav.geometry().obstacleBoxes.push_back({{0, 1, 0}, {3, 1, 3}});
                               }}),
    [](const testing::TestParamInfo<BarrenCase>& param) { return param.param.name; });

TEST(PathFinder, ShapesWithBrokenNumbersAreLeftOutWithALine) {
    NavLevel nav;
    nav.Floor(20);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    nav.geometry().obstacleBoxes.push_back({{nan, 1, 0}, {1, 1, 1}});
    nav.geometry().obstacleCylinders.push_back({{0, 1, 0}, std::numeric_limits<float>::infinity(), 2});
    engine::LogCapture log;
    ASSERT_TRUE(nav.finder.Scan());
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"Path-finding scan: left out 2 shapes with numbers that are not finite"});
    PathAgent& agent = nav.Agent({-5, 0, 0});
    agent.SetDestination({5, 0, 0});
    EXPECT_TRUE(nav.Reaches(agent, {5, 0, 0}, 10.0));
}

TEST(PathFinder, ALevelTooLargeForTheCellSizeIsRefusedWithALine) {
    NavLevel nav;
    nav.Floor(5000);
    engine::LogCapture log;
    EXPECT_FALSE(nav.finder.Scan());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Path-finding scan: the walkable area is too large for cell size "
                                                    "0.20 (25001 x 25001 cells); agents stand still"});
}

struct SolidCase {
    const char* name;
    std::function<void(NavGeometry&)> add;
};

class InsideASolid : public testing::TestWithParam<SolidCase> {};

// A thick, tall obstacle has floor inside it as far as its faces go; none of it may be walkable.
TEST_P(InsideASolid, NothingIsWalkable) {
    NavLevel nav;
    nav.Floor(30);
    GetParam().add(nav.geometry());
    ASSERT_TRUE(nav.finder.Scan());
    Vector3 found;
    EXPECT_FALSE(nav.finder.SamplePosition({0, 0, 0}, 1.0f, found)) << "found " << found.ToString();
    EXPECT_TRUE(nav.finder.SamplePosition({0, 0, 6}, 1.0f, found));
}

INSTANTIATE_TEST_SUITE_P(
    Solids, InsideASolid,
    testing::Values(SolidCase{"Box",
                              [](NavGeometry& g) {
                                  g.obstacleBoxes.push_back({{0, 2, 0}, {5, 2, 1.5f}});
                              }},
                    SolidCase{"TiltedBox",
                              [](NavGeometry& g) {
                                  g.obstacleBoxes.push_back({{0, 2, 0}, {5, 2.5f, 1.5f}, Quaternion::Euler(15, 0, 0)});
                              }},
                    SolidCase{"Cylinder",
                              [](NavGeometry& g) {
                                  g.obstacleCylinders.push_back({{0, 2.5f, 0}, 2.0f, 5.0f});
                              }},
                    SolidCase{
                        "CylinderOnItsSide",
                        [](NavGeometry& g) {
                            g.obstacleCylinders.push_back({{0, 1.5f, 0}, 1.5f, 8.0f, Quaternion::Euler(0, 0, 90)});
                        }}),
    [](const testing::TestParamInfo<SolidCase>& param) { return param.param.name; });

struct LeaveCase {
    const char* name;
    std::function<void(NavLevel&, PathAgent&)> leave;
};

class NoAgentLeftBehind : public testing::TestWithParam<LeaveCase> {};

TEST_P(NoAgentLeftBehind, TheCrowdLetsItGo) {
    NavLevel nav;
    nav.Floor(20);
    ASSERT_TRUE(nav.finder.Scan());
    GameObject& squad = nav.Object({0, 0, 0}, "Squad");
    PathAgent& leaving = squad.AddComponent<PathAgent>();
    PathAgent& staying = nav.Agent({0, 0, 4});
    leaving.SetDestination({5, 0, 0});
    staying.SetDestination({5, 0, 4});
    nav.world.Step();
    ASSERT_EQ(nav.finder.crowdAgentCount(), 2);

    GetParam().leave(nav, leaving);
    nav.world.Step();
    EXPECT_EQ(nav.finder.crowdAgentCount(), 1);
    EXPECT_EQ(nav.finder.agentCount(), 1u);
    EXPECT_TRUE(nav.Reaches(staying, {5, 0, 4}, 5.0));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NoAgentLeftBehind,
    testing::Values(LeaveCase{"ObjectDestroyed", [](NavLevel&, PathAgent& a) { engine::Destroy(a.gameObject()); }},
                    LeaveCase{
                        "ObjectDestroyedAtOnce",
                        [](NavLevel& nav, PathAgent& a) { nav.world.context().DestroyImmediate(a.gameObject()); }},
                    LeaveCase{"AgentDestroyed", [](NavLevel&, PathAgent& a) { engine::Destroy(a); }},
                    LeaveCase{"AgentDisabled", [](NavLevel&, PathAgent& a) { a.SetEnabled(false); }},
                    LeaveCase{"ParentDeactivated",
                              [](NavLevel& nav, PathAgent& a) {
                                  GameObject& level = nav.Object({0, 0, 0}, "Level");
                                  a.transform().SetParent(&level.transform());
                                  level.SetActive(false);
                              }}),
    [](const testing::TestParamInfo<LeaveCase>& param) { return param.param.name; });

struct PairCase {
    const char* name;
    Vector3 startA, startB, goalA, goalB;
};

class TwoAgents : public testing::TestWithParam<PairCase> {};

TEST_P(TwoAgents, NeverOverlap) {
    NavLevel nav;
    nav.Floor(20);
    ASSERT_TRUE(nav.finder.Scan());
    const PairCase& c = GetParam();
    PathAgent& a = nav.Agent(c.startA, "A");
    PathAgent& b = nav.Agent(c.startB, "B");
    a.SetDestination(c.goalA);
    b.SetDestination(c.goalB);
    float closest = 100;
    for (int frame = 0; frame < 360; ++frame) {
        nav.world.Step();
        closest = std::min(closest, Flat(a.transform().position(), b.transform().position()));
    }
    EXPECT_GE(closest, a.radius() + b.radius() - 0.1f);
    // Both got where they could: to the point, or next to the one standing on it.
    EXPECT_LT(Flat(a.transform().position(), c.goalA), 1.5f);
    EXPECT_LT(Flat(b.transform().position(), c.goalB), 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwoAgents,
                         testing::Values(PairCase{"OnePoint", {-4, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                                         PairCase{"HeadOn", {-5, 0, 0}, {5, 0, 0}, {5, 0, 0}, {-5, 0, 0}}),
                         [](const testing::TestParamInfo<PairCase>& param) { return param.param.name; });

TEST(PathFinder, TheCrowdGrowsForMoreAgentsThanItHoldsRoomFor) {
    NavLevel nav;
    engine::NavSettings settings;
    settings.crowdCapacity = 2;
    nav.finder.SetSettings(settings);
    nav.Floor(20);
    ASSERT_TRUE(nav.finder.Scan());
    std::vector<PathAgent*> agents;
    for (int i = 0; i < 5; ++i) {
        agents.push_back(&nav.Agent({-5, 0, 2.0f * static_cast<float>(i) - 4}));
        agents.back()->SetDestination({5, 0, 2.0f * static_cast<float>(i) - 4});
    }
    EXPECT_EQ(nav.finder.crowdAgentCount(), 5);
    nav.world.StepSeconds(6.0);
    // Side by side they keep a little apart, so each ends near its point rather than on it.
    for (PathAgent* agent : agents) EXPECT_LT(Flat(agent->transform().position(), agent->destination()), 0.6f);
}

// Three chasers after a target that runs in a circle, frame by frame.
std::vector<Vector3> ChaseTrail() {
    NavLevel nav;
    nav.Floor(30);
    nav.Wall({0, 0, 3}, 8);
    nav.geometry().obstacleCylinders.push_back({{-4, 1, -4}, 1.0f, 2.0f});
    EXPECT_TRUE(nav.finder.Scan());
    GameObject& target = nav.Object({0, 0, 8});
    std::vector<PathAgent*> agents;
    for (int i = 0; i < 3; ++i) {
        agents.push_back(&nav.Agent({-6.0f + 3.0f * static_cast<float>(i), 0, -8}));
        agents.back()->gameObject().AddComponent<engine::DestinationSetter>().SetTarget(target.transform());
    }
    std::vector<Vector3> trail;
    for (int frame = 0; frame < 300; ++frame) {
        const float angle = static_cast<float>(frame) * 0.02f;
        target.transform().SetPosition({8 * std::sin(angle), 0, 8 * std::cos(angle)});
        nav.world.Step();
        for (PathAgent* agent : agents) trail.push_back(agent->transform().position());
    }
    return trail;
}

TEST(PathFinder, TheSameRunGivesTheSameMoves) {
    const std::vector<Vector3> first = ChaseTrail();
    const std::vector<Vector3> second = ChaseTrail();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_TRUE(first[i].ExactlyEquals(second[i]))
            << i << ": " << first[i].ToString() << " " << second[i].ToString();
}

}  // namespace
