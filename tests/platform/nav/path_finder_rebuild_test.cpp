#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "nav_level.h"
#include "platform/core/debug.h"
#include "platform/nav/destination_setter.h"

namespace {

using engine::NavBounds;
using engine::NavGeometry;
using engine::PathAgent;
using engine::Vector3;
using nav_testing::Flat;
using nav_testing::NavLevel;

// A floor 30 m across split at z = 0 by a wall from side to side: a gate in the middle, 4 m wide, between two
// long stretches. The gate is the last obstacle box.
struct GatedLevel {
    GatedLevel() {
        nav.Floor(30);
        nav.Wall({-8.5f, 0, 0}, 13);
        nav.Wall({8.5f, 0, 0}, 13);
        nav.Wall({0, 0, 0}, 6);  // overlaps both stretches: no gap beside it
        EXPECT_TRUE(nav.finder.Scan());
    }
    NavBounds GateBounds() const { return NavBounds::Around({0, 1, 0}, {3, 1, 0.2f}); }
    void BreakGate() { nav.geometry().obstacleBoxes.pop_back(); }

    NavLevel nav;
};

// The corners of the straight path between two points on the current mesh; empty when there is none to the end.
std::vector<Vector3> Corners(const engine::PathFinder& finder, Vector3 from, Vector3 to) {
    dtNavMeshQuery query;
    if (!finder.navMesh() || dtStatusFailed(query.init(finder.navMesh(), 2048))) return {};
    const dtQueryFilter filter;
    const float extents[3] = {1, 2, 1};
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    dtPolyRef start = 0, end = 0;
    float onA[3], onB[3];
    query.findNearestPoly(a, extents, &filter, &start, onA);
    query.findNearestPoly(b, extents, &filter, &end, onB);
    if (!start || !end) return {};
    dtPolyRef polys[256];
    int count = 0;
    const dtStatus status = query.findPath(start, end, onA, onB, &filter, polys, &count, 256);
    if (dtStatusFailed(status) || count == 0 || polys[count - 1] != end || (status & DT_PARTIAL_RESULT)) return {};
    float straight[3 * 256];
    int corners = 0;
    query.findStraightPath(onA, onB, polys, count, straight, nullptr, nullptr, &corners, 256);
    std::vector<Vector3> out;
    for (int i = 0; i < corners; ++i) out.push_back({straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]});
    return out;
}

struct BreakCase {
    const char* name;
    // Brings the broken gate into the mesh.
    std::function<void(GatedLevel&)> update;
};

class GateBroken : public testing::TestWithParam<BreakCase> {};

TEST_P(GateBroken, TheAgentBehindItComesThroughTheGap) {
    GatedLevel level;
    NavLevel& nav = level.nav;
    PathAgent& agent = nav.Agent({0, 0, -6});
    const Vector3 target{0, 0, 6};
    agent.SetDestination(target);
    nav.world.StepSeconds(3.0);
    EXPECT_TRUE(Corners(nav.finder, {0, 0, -6}, target).empty());
    EXPECT_LT(agent.transform().position().z, -0.4f) << "it walked through the wall";

    const std::uint64_t revision = nav.finder.revision();
    level.BreakGate();
    GetParam().update(level);
    EXPECT_GT(nav.finder.revision(), revision);
    EXPECT_FALSE(Corners(nav.finder, {0, 0, -6}, target).empty());
    float crossedAtX = 100;
    const bool reached = nav.world.StepUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            if (std::abs(p.z) < 0.3f) crossedAtX = p.x;
            return Flat(p, target) < 0.3f;
        },
        8.0);
    EXPECT_TRUE(reached) << "ended at " << agent.transform().position().ToString();
    EXPECT_LT(std::abs(crossedAtX), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Updates, GateBroken,
    testing::Values(BreakCase{"RebuiltAtOnce",
                              [](GatedLevel& l) { EXPECT_TRUE(l.nav.finder.Rebuild(l.GateBounds())); }},
                    // Asked for once per brick, as a wall's bricks go in one frame: rebuilt once, in that frame.
                    BreakCase{"AskedForByEachBrick",
                              [](GatedLevel& l) {
                                  const std::uint64_t before = l.nav.finder.revision();
                                  for (float x = -1.8f; x <= 1.8f; x += 0.4f)
                                      l.nav.finder.RequestRebuild(NavBounds::Around({x, 1, 0}, {0.2f, 1, 0.2f}));
                                  EXPECT_TRUE(l.nav.finder.rebuildPending());
                                  EXPECT_EQ(l.nav.finder.revision(), before);
                                  l.nav.world.Step();
                                  EXPECT_FALSE(l.nav.finder.rebuildPending());
                                  EXPECT_EQ(l.nav.finder.revision(), before + 1);
                              }}),
    [](const testing::TestParamInfo<BreakCase>& param) { return param.param.name; });

// The agent's path runs nowhere near the tiles that change, so only being sent again turns it round.
TEST(PathFinderRebuild, AnAgentWalkingTheLongWayRoundTakesTheNewGap) {
    NavLevel nav;
    nav.Floor(40);
    // Wall to wall but for a gap at the far east end, with a gate far to the west.
    nav.Wall({-2, 0, 0}, 36);
    nav.Wall({-16, 0, 0}, 5);
    ASSERT_TRUE(nav.finder.Scan());
    PathAgent& agent = nav.Agent({-16, 0, -14});
    const Vector3 target{-16, 0, 14};
    agent.SetDestination(target);
    nav.world.StepSeconds(1.0);
    ASSERT_GT(agent.transform().position().x, -14.5f) << "it should be on its way east";

    // The gate breaks: only its stretch of the wall is gone.
    nav.geometry().obstacleBoxes.pop_back();
    nav.geometry().obstacleBoxes.front() = {{0, 1, 0}, {16, 1, 0.2f}};
    nav.geometry().obstacleBoxes.push_back({{-19, 1, 0}, {1, 1, 0.2f}});
    nav.finder.RequestRebuild(NavBounds::Around({-16, 1, 0}, {2, 1, 0.2f}));
    float crossedAtX = 100;
    const bool reached = nav.world.StepUntil(
        [&] {
            const Vector3 p = agent.transform().position();
            if (std::abs(p.z) < 0.3f) crossedAtX = p.x;
            return Flat(p, target) < 0.3f;
        },
        15.0);
    EXPECT_TRUE(reached) << "ended at " << agent.transform().position().ToString();
    EXPECT_LT(crossedAtX, -14.0f);
}

TEST(PathFinderRebuild, TilesRebuiltWithNothingChangedKeepTheSamePaths) {
    GatedLevel level;
    NavLevel& nav = level.nav;
    level.BreakGate();
    nav.geometry().obstacleCylinders.push_back({{-6, 1, 6}, 1.0f, 2.0f});
    nav.geometry().obstacleBoxes.push_back({{7, 0.5f, -7}, {1, 0.5f, 1}});
    ASSERT_TRUE(nav.finder.Scan());
    const std::vector<std::pair<Vector3, Vector3>> trips = {
        {{-12, 0, -12}, {-12, 0, 12}}, {{-12, 0, 10}, {12, 0, 4}}, {{10, 0, -12}, {4, 0, -4}}};
    std::vector<std::vector<Vector3>> before;
    for (const auto& [from, to] : trips) before.push_back(Corners(nav.finder, from, to));
    const int polygons = nav.finder.polygonCount();

    // Tiles along every trip, and the whole level.
    for (const NavBounds& box :
         {NavBounds::Around({-12, 0, 0}, {1, 1, 12}), NavBounds::Around({0, 0, 0}, {15, 2, 15})}) {
        ASSERT_TRUE(nav.finder.Rebuild(box));
        EXPECT_EQ(nav.finder.polygonCount(), polygons);
        for (std::size_t i = 0; i < trips.size(); ++i) {
            const std::vector<Vector3> after = Corners(nav.finder, trips[i].first, trips[i].second);
            ASSERT_EQ(after.size(), before[i].size()) << "trip " << i;
            ASSERT_FALSE(after.empty());
            for (std::size_t k = 0; k < after.size(); ++k)
                EXPECT_TRUE(after[k].ExactlyEquals(before[i][k]))
                    << "trip " << i << " corner " << k << ": " << after[k].ToString() << " " << before[i][k].ToString();
        }
    }
}

// Four chasers crossing the floor, each to a target of its own, with the whole floor rebuilt every half second
// or not at all; where they stand after twelve seconds.
Vector3 TargetOf(int chaser) { return {4.0f + 2.0f * static_cast<float>(chaser), 0, 10}; }

std::vector<Vector3> ChaseEnds(bool rebuilding) {
    NavLevel nav;
    nav.Floor(30);
    nav.geometry().obstacleCylinders.push_back({{0, 1, 0}, 1.5f, 2.0f});
    EXPECT_TRUE(nav.finder.Scan());
    std::vector<PathAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& target = nav.Object(TargetOf(i));
        agents.push_back(&nav.Agent({-10.0f + 2.0f * static_cast<float>(i), 0, -10}));
        agents.back()->gameObject().AddComponent<engine::DestinationSetter>().SetTarget(target.transform());
    }
    for (int round = 0; round < 24; ++round) {
        nav.world.StepSeconds(0.5);
        if (rebuilding) {
            EXPECT_TRUE(nav.finder.Rebuild(NavBounds::Around({0, 0, 0}, {15, 1, 15})));
        }
    }
    std::vector<Vector3> ends;
    for (PathAgent* agent : agents) {
        EXPECT_TRUE(agent->isOnNavMesh());
        ends.push_back(agent->transform().position());
    }
    return ends;
}

TEST(PathFinderRebuild, AgentsOnRebuiltTilesKeepGoing) {
    const std::vector<Vector3> calm = ChaseEnds(false), rebuilt = ChaseEnds(true);
    ASSERT_EQ(calm.size(), rebuilt.size());
    for (std::size_t i = 0; i < calm.size(); ++i) {
        EXPECT_LT(Flat(calm[i], TargetOf(static_cast<int>(i))), 0.5f) << calm[i].ToString();
        EXPECT_LT(Flat(rebuilt[i], calm[i]), 0.5f) << rebuilt[i].ToString() << " against " << calm[i].ToString();
    }
}

struct NothingToDoCase {
    const char* name;
    std::function<bool(NavLevel&)> rebuild;
};

class NoRebuild : public testing::TestWithParam<NothingToDoCase> {};

TEST_P(NoRebuild, TheMeshStaysAsItWas) {
    NavLevel nav;
    nav.Floor(20);
    ASSERT_TRUE(nav.finder.Scan());
    const std::uint64_t revision = nav.finder.revision();
    const int polygons = nav.finder.polygonCount();
    engine::LogCapture log;
    EXPECT_FALSE(GetParam().rebuild(nav));
    nav.world.Step();
    EXPECT_EQ(nav.finder.revision(), revision);
    EXPECT_EQ(nav.finder.polygonCount(), polygons);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Requests, NoRebuild,
    testing::Values(NothingToDoCase{"EmptyBox", [](NavLevel& nav) { return nav.finder.Rebuild(NavBounds{}); }},
                    NothingToDoCase{"BeyondTheScannedLevel",
                                    [](NavLevel& nav) {
                                        return nav.finder.Rebuild(NavBounds::Around({40, 0, 0}, {5, 1, 5}));
                                    }},
                    NothingToDoCase{"NotANumber",
                                    [](NavLevel& nav) {
                                        const float nan = std::numeric_limits<float>::quiet_NaN();
                                        return nav.finder.Rebuild(NavBounds::Around({nan, 0, 0}, {1, 1, 1}));
                                    }},
                    NothingToDoCase{"AskedForOutsideTheLevel",
                                    [](NavLevel& nav) {
                                        nav.finder.RequestRebuild(NavBounds::Around({0, 0, -30}, {5, 1, 5}));
                                        return nav.finder.rebuildPending();
                                    }}),
    [](const testing::TestParamInfo<NothingToDoCase>& param) { return param.param.name; });

TEST(PathFinderRebuild, WithoutAMeshThereIsNothingToRebuild) {
    NavLevel nav;
    nav.Floor(20);
    EXPECT_FALSE(nav.finder.Rebuild(NavBounds::Around({0, 0, 0}, {2, 1, 2})));
    nav.finder.RequestRebuild(NavBounds::Around({0, 0, 0}, {2, 1, 2}));
    EXPECT_FALSE(nav.finder.rebuildPending());
    EXPECT_FALSE(nav.finder.hasMesh());
}

TEST(PathFinderRebuild, TheNextScanPutsTheBrokenWallBack) {
    GatedLevel level;
    NavLevel& nav = level.nav;
    level.BreakGate();
    ASSERT_TRUE(nav.finder.Rebuild(level.GateBounds()));
    ASSERT_FALSE(Corners(nav.finder, {0, 0, -6}, {0, 0, 6}).empty());

    // The level starts again, with a request still waiting: its wall stands whole.
    nav.finder.RequestRebuild(level.GateBounds());
    nav.Wall({0, 0, 0}, 6);
    ASSERT_TRUE(nav.finder.Scan());
    EXPECT_FALSE(nav.finder.rebuildPending());
    EXPECT_TRUE(Corners(nav.finder, {0, 0, -6}, {0, 0, 6}).empty());
    PathAgent& agent = nav.Agent({0, 0, -6});
    agent.SetDestination({0, 0, 6});
    nav.world.StepSeconds(3.0);
    EXPECT_LT(agent.transform().position().z, -0.4f);
}

// A scan of the level exactly as the mesh was scanned from keeps the mesh, and the agents go on planning on it;
// any change since (a moved obstacle, other settings, a tile rebuilt in between) builds the mesh anew.
TEST(PathFinderRescan, AnUnchangedLevelKeepsItsMeshAndAnyChangeBuildsItAgain) {
    struct Case {
        const char* name;
        std::function<void(GatedLevel&)> change;
        bool rebuilt;
    };
    const Case cases[] = {
        {"nothing", [](GatedLevel&) {}, false},
        {"the gate moved", [](GatedLevel& l) { l.nav.geometry().obstacleBoxes.back().center.x += 0.5f; }, true},
        {"other settings",
         [](GatedLevel& l) {
             engine::NavSettings settings = l.nav.finder.settings();
             settings.agentRadius = 0.3f;
             l.nav.finder.SetSettings(settings);
         },
         true},
        {"a tile rebuilt, the level as scanned again",
         [](GatedLevel& l) {
             l.BreakGate();
             ASSERT_TRUE(l.nav.finder.Rebuild(l.GateBounds()));
             l.nav.Wall({0, 0, 0}, 6);
         },
         true},
    };
    for (const Case& c : cases) {
        GatedLevel level;
        NavLevel& nav = level.nav;
        const int builds = nav.finder.meshBuilds();
        PathAgent& agent = nav.Agent({-12, 0, -6});
        agent.SetDestination({8, 0, -6});  // along the wall
        nav.world.StepSeconds(0.5);
        c.change(level);
        const std::uint64_t revision = nav.finder.revision();
        ASSERT_TRUE(nav.finder.Scan()) << c.name;
        EXPECT_EQ(nav.finder.meshBuilds() - builds, c.rebuilt ? 1 : 0) << c.name;
        EXPECT_GT(nav.finder.revision(), revision) << c.name;
        EXPECT_TRUE(nav.Reaches(agent, {8, 0, -6}, 10.0)) << c.name;
    }
}

}  // namespace
