// Path-finding: the rescan of a 60 x 60 m level with 40 obstacles, the rebuild of the tiles under one wall of it,
// and crowds of 50 and 100 agents chasing one moving target, through our layer and through DetourCrowd driven by
// hand on the same mesh.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/random.h"
#include "platform/nav/collider_nav_geometry.h"
#include "platform/nav/crowd_config.h"
#include "platform/nav/destination_setter.h"
#include "platform/nav/nav_build_arena.h"
#include "platform/nav/path_agent.h"
#include "platform/nav/path_finder.h"
#include "platform/nav/registered_nav_geometry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "support/allocation_counter.h"

namespace {

using engine::Vector3;

constexpr int kFrames = 500;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kRepathDistance = 0.3f;
constexpr float kAgentSpeed = 3.5f;
constexpr float kAgentAcceleration = 8.0f;
constexpr int kGroundLayer = 8;

// Boxes, barrels and walls scattered over the floor, the same for every run.
engine::NavGeometry MakeLevel() {
    engine::NavGeometry level;
    level.groundBoxes.push_back({{0, -0.5f, 0}, {30, 0.5f, 30}});
    engine::Random random(7);
    for (int i = 0; i < 40; ++i) {
        const Vector3 at{random.Range(-26.0f, 26.0f), 0, random.Range(-26.0f, 26.0f)};
        const engine::Quaternion yaw = engine::Quaternion::Euler(0, random.Range(-180.0f, 180.0f), 0);
        if (i % 4 == 0) {
            level.obstacleBoxes.push_back({{at.x, 1.0f, at.z}, {random.Range(2.0f, 5.0f), 1.0f, 0.2f}, yaw});
        } else if (i % 4 == 1) {
            level.obstacleCylinders.push_back({{at.x, 0.6f, at.z}, random.Range(0.4f, 0.7f), 1.2f});
        } else {
            const float half = random.Range(0.5f, 1.5f);
            level.obstacleBoxes.push_back({{at.x, half, at.z}, {half, half, half}, yaw});
        }
    }
    return level;
}

Vector3 TargetAt(int frame) {
    const float angle = static_cast<float>(frame) * kFrameSeconds * 0.15f;
    return {15.0f * std::sin(angle), 0, 15.0f * std::cos(angle)};
}

// Walkable starting points in rows across the south of the level.
std::vector<Vector3> StartPoints(const engine::PathFinder& finder, int count) {
    std::vector<Vector3> points;
    for (int i = 0; static_cast<int>(points.size()) < count && i < 10 * count; ++i) {
        const Vector3 wanted{-22.5f + 5.0f * static_cast<float>(i % 10), 0, -27.0f + 2.5f * static_cast<float>(i / 10)};
        Vector3 onMesh;
        if (finder.SamplePosition(wanted, 1.0f, onMesh)) points.push_back(onMesh);
    }
    return points;
}

// One context with the level scanned and its agents chasing a target through destination setters.
struct OurChase {
    explicit OurChase(int agents) {
        finder.UseGeometrySource<engine::RegisteredNavGeometry>().geometry() = MakeLevel();
        finder.Scan();
        target.transform().SetPosition(TargetAt(0));
        for (const Vector3& start : StartPoints(finder, agents)) {
            engine::GameObject& enemy = context.CreateObject("Enemy");
            enemy.transform().SetPosition(start);
            auto& agent = enemy.AddComponent<engine::PathAgent>();
            agent.SetMaxSpeed(kAgentSpeed);
            agent.SetAcceleration(kAgentAcceleration);
            auto& setter = enemy.AddComponent<engine::DestinationSetter>();
            setter.SetRepathDistance(kRepathDistance);
            setter.SetTarget(target.transform());
        }
    }
    void Run(int frames) {
        for (int f = 1; f <= frames; ++f) {
            target.transform().SetPosition(TargetAt(f));
            context.Frame(kFrameSeconds);
        }
    }

    engine::EngineContext context;
    engine::PathFinder& finder = context.Service<engine::PathFinder>();
    engine::GameObject& target = context.CreateObject("Player");
};

// The same crowd on the same mesh, driven by hand: re-planned toward the target when it has moved more than
// the repath distance, positions read back each frame.
struct RawChase {
    RawChase(dtNavMesh* mesh, const std::vector<Vector3>& starts) : positions(starts.size()) {
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        crowd = dtAllocCrowd();
        crowd->init(128, 1.0f, mesh);
        engine::ConfigureCrowdAvoidance(*crowd);
        const dtCrowdAgentParams params = engine::CrowdAgentParams(0.5f, 2.0f, kAgentSpeed, kAgentAcceleration, true);
        for (const Vector3& start : starts) {
            const float p[3] = {start.x, start.y, start.z};
            agents.push_back(crowd->addAgent(p, &params));
            planned.push_back({});
            hasPlanned.push_back(false);
        }
    }
    ~RawChase() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }
    void Plan(Vector3 target) {
        const float extents[3] = {2, 4, 2};
        const float center[3] = {target.x, target.y, target.z};
        dtPolyRef ref = 0;
        float nearest[3];
        bool looked = false;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            if (hasPlanned[i] && (target - planned[i]).SqrMagnitude() <= kRepathDistance * kRepathDistance) continue;
            if (!looked) {
                query->findNearestPoly(center, extents, &filter, &ref, nearest);
                looked = true;
            }
            if (ref) crowd->requestMoveTarget(agents[i], ref, nearest);
            planned[i] = target;
            hasPlanned[i] = true;
        }
    }
    void Run(int frames) {
        Plan(TargetAt(0));
        for (int f = 1; f <= frames; ++f) {
            Plan(TargetAt(f));
            crowd->update(kFrameSeconds, nullptr);
            for (std::size_t i = 0; i < agents.size(); ++i) {
                const float* p = crowd->getAgent(agents[i])->npos;
                positions[i] = {p[0], p[1], p[2]};
            }
            benchmark::ClobberMemory();
        }
    }

    dtNavMeshQuery* query;
    dtCrowd* crowd;
    dtQueryFilter filter;
    std::vector<int> agents;
    std::vector<Vector3> planned;
    std::vector<bool> hasPlanned;
    std::vector<Vector3> positions;
};

// A whole scan of the level; argument 1: the level as last scanned, which keeps its mesh. The first obstacle
// moves by a millimetre between full scans, so that each finds the level changed.
void BM_Rescan(benchmark::State& state) {
    const bool unchanged = state.range(0) == 1;
    engine::EngineContext context;
    auto& finder = context.Service<engine::PathFinder>();
    engine::NavGeometry& level = finder.UseGeometrySource<engine::RegisteredNavGeometry>().geometry();
    level = MakeLevel();
    finder.Scan();
    const int builds = finder.meshBuilds();
    float nudge = 0.001f;
    for (auto _ : state) {
        if (!unchanged) {
            level.obstacleBoxes.front().center.x += nudge;
            nudge = -nudge;
        }
        benchmark::DoNotOptimize(finder.Scan());
    }
    state.counters["polygons"] = finder.polygonCount();
    state.counters["builds_per_scan"] =
        static_cast<double>(finder.meshBuilds() - builds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Rescan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The level as scene objects with colliders, as the game hands it over: a ground box and the obstacles.
// Answers the first wall's object.
engine::GameObject& MakeColliderLevel(engine::EngineContext& context) {
    const engine::NavGeometry level = MakeLevel();
    engine::GameObject* firstWall = nullptr;
    for (const auto& box : level.groundBoxes) {
        engine::GameObject& ground = context.CreateObject("Ground");
        ground.SetLayer(kGroundLayer);
        ground.transform().SetPosition(box.center);
        ground.AddComponent<engine::BoxCollider>(box.halfExtents * 2.0f);
    }
    for (const auto& box : level.obstacleBoxes) {
        engine::GameObject& obstacle = context.CreateObject("Obstacle");
        obstacle.transform().SetPosition(box.center);
        obstacle.transform().SetRotation(box.rotation);
        obstacle.AddComponent<engine::BoxCollider>(box.halfExtents * 2.0f);
        if (!firstWall) firstWall = &obstacle;
    }
    for (const auto& cylinder : level.obstacleCylinders) {
        engine::GameObject& barrel = context.CreateObject("Barrel");
        barrel.transform().SetPosition(cylinder.center);
        barrel.AddComponent<engine::CapsuleCollider>(cylinder.radius, cylinder.height);
    }
    return *firstWall;
}

// The first wall of the level goes and comes back in turn, and the tiles under it are rebuilt each time, as when
// a wall breaks: with the level handed over as geometry (0) or collected from its colliders (1), as in the game.
// Allocations are counted over the timed rebuilds, after one of each kind to warm up: those of operator new, and
// those Recast and Detour make from the heap themselves.
void BM_LocalRebuild(benchmark::State& state) {
    engine::EngineContext context;
    auto& finder = context.Service<engine::PathFinder>();
    const engine::NavGeometry::Box wall = MakeLevel().obstacleBoxes.front();
    std::function<void(bool)> place;
    if (state.range(0) == 0) {
        auto& level = finder.UseGeometrySource<engine::RegisteredNavGeometry>();
        level.geometry() = MakeLevel();
        // The list keeps its room, so neither way allocates.
        place = [&level, wall](bool standing) {
            auto& obstacles = level.geometry().obstacleBoxes;
            if (standing) {
                obstacles.insert(obstacles.begin(), wall);
            } else {
                obstacles.erase(obstacles.begin());
            }
        };
    } else {
        finder.UseGeometrySource<engine::ColliderNavGeometry>(1u << kGroundLayer);
        engine::GameObject& object = MakeColliderLevel(context);
        place = [&object](bool standing) { object.SetActive(standing); };
    }
    finder.Scan();
    // A generous box around the turned wall.
    const float reach = std::max({wall.halfExtents.x, wall.halfExtents.y, wall.halfExtents.z});
    const engine::NavBounds bounds = engine::NavBounds::Around(wall.center, {reach, reach, reach});
    // Allocations of the rebuilds alone, not of taking the wall away or putting it back.
    std::size_t allocations = 0, heapAllocations = 0;
    auto toggle = [&](bool standing) {
        place(standing);
        const std::size_t before = bench_support::AllocationCount();
        const std::size_t heapBefore = engine::NavBuildArena::heapAllocations();
        const bool rebuilt = finder.Rebuild(bounds);
        allocations += bench_support::AllocationCount() - before;
        heapAllocations += engine::NavBuildArena::heapAllocations() - heapBefore;
        return rebuilt;
    };
    toggle(false);
    toggle(true);
    allocations = heapAllocations = 0;
    const int polygonsStanding = finder.polygonCount();
    int polygonsGone = 0;
    bool standing = true;
    std::int64_t rebuilds = 0;
    for (auto _ : state) {
        standing = !standing;
        benchmark::DoNotOptimize(toggle(standing));
        if (!standing) polygonsGone = finder.polygonCount();
        ++rebuilds;
    }
    state.counters["allocs_per_rebuild"] = static_cast<double>(allocations) / static_cast<double>(rebuilds);
    state.counters["heap_allocs_per_rebuild"] = static_cast<double>(heapAllocations) / static_cast<double>(rebuilds);
    std::vector<unsigned char> tiles;
    finder.builder().MarkTiles(bounds, tiles);
    state.counters["tiles_rebuilt"] = static_cast<double>(std::count(tiles.begin(), tiles.end(), 1));
    state.counters["tiles"] = finder.tileCount();
    state.counters["polygons_standing"] = polygonsStanding;
    state.counters["polygons_gone"] = polygonsGone;
    state.counters["arena_kb"] = static_cast<double>(finder.builder().arena().capacity()) / 1024.0;
}
BENCHMARK(BM_LocalRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Seconds for one chase of kFrames frames.
template <class Chase>
double TimeChase(Chase& chase) {
    const auto start = std::chrono::steady_clock::now();
    chase.Run(kFrames);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration runs the four chases (ours and raw, 50 and 100 agents), each from a fresh start; the counters
// are averages over the iterations.
void BM_Chase(benchmark::State& state) {
    const int counts[2] = {50, 100};
    double ours[2] = {0, 0}, raw[2] = {0, 0};
    double allocsPerFrame = 0;
    int iteration = 0;
    for (auto _ : state) {
        double total = 0;
        for (int k = 0; k < 2; ++k) {
            state.PauseTiming();
            auto our = std::make_unique<OurChase>(counts[k]);
            auto mesh = std::make_unique<OurChase>(0);  // a second copy of the mesh for the raw crowd
            const std::vector<Vector3> starts = StartPoints(mesh->finder, counts[k]);
            auto baseline = std::make_unique<RawChase>(mesh->finder.navMesh(), starts);
            state.ResumeTiming();
            // Alternate which goes first, so neither always runs on a warmer cache.
            double o, r;
            if (iteration % 2 == 0) {
                o = TimeChase(*our);
                r = TimeChase(*baseline);
            } else {
                r = TimeChase(*baseline);
                o = TimeChase(*our);
            }
            ours[k] += o;
            raw[k] += r;
            total += o + r;
            state.PauseTiming();
            // Allocations of a further, warm stretch of frames.
            const std::size_t before = bench_support::AllocationCount();
            our->Run(60);
            allocsPerFrame += static_cast<double>(bench_support::AllocationCount() - before) / 60.0;
            baseline.reset();
            mesh.reset();
            our.reset();
            state.ResumeTiming();
        }
        state.SetIterationTime(total);
        ++iteration;
    }
    const double n = static_cast<double>(iteration);
    for (int k = 0; k < 2; ++k) {
        const std::string agents = std::to_string(counts[k]);
        const double oursFrame = ours[k] / n / kFrames * 1e6, rawFrame = raw[k] / n / kFrames * 1e6;
        state.counters["us_frame_ours_" + agents] = oursFrame;
        state.counters["us_frame_raw_" + agents] = rawFrame;
        state.counters["us_agent_ours_" + agents] = oursFrame / counts[k];
        state.counters["us_agent_raw_" + agents] = rawFrame / counts[k];
        state.counters["ratio_" + agents] = ours[k] / raw[k];
    }
    state.counters["ours_100_vs_50"] = ours[1] / ours[0];
    state.counters["raw_100_vs_50"] = raw[1] / raw[0];
    state.counters["allocs_per_frame"] = allocsPerFrame / (2 * n);
}
BENCHMARK(BM_Chase)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace
