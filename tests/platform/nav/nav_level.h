#pragma once

#include <string>

#include "platform/core/engine_context.h"
#include "platform/nav/nav_geometry.h"
#include "platform/nav/path_agent.h"
#include "platform/nav/path_finder.h"
#include "platform/nav/registered_nav_geometry.h"
#include "support/test_world.h"

namespace nav_testing {

// A headless world with a path-finding service whose level is registered by hand.
class NavLevel {
public:
    NavLevel()
        : finder(world.context().Service<engine::PathFinder>()),
          level(finder.UseGeometrySource<engine::RegisteredNavGeometry>()) {}

    engine::NavGeometry& geometry() { return level.geometry(); }

    // A square floor `size` metres across, its top at y = 0, centred on the origin.
    void Floor(float size) { geometry().groundBoxes.push_back({{0, -0.5f, 0}, {size / 2, 0.5f, size / 2}}); }
    // A 2 m high wall standing on the floor, `length` along x before it is turned by `yaw` degrees.
    void Wall(engine::Vector3 center, float length, float thickness = 0.4f, float yaw = 0.0f) {
        geometry().obstacleBoxes.push_back(
            {{center.x, 1.0f, center.z}, {length / 2, 1.0f, thickness / 2}, engine::Quaternion::Euler(0, yaw, 0)});
    }

    engine::GameObject& Object(engine::Vector3 at, std::string name = "Object") {
        engine::GameObject& object = world.Create(std::move(name));
        object.transform().SetPosition(at);
        return object;
    }
    engine::PathAgent& Agent(engine::Vector3 at, std::string name = "Enemy") {
        return Object(at, std::move(name)).AddComponent<engine::PathAgent>();
    }

    // Steps until `agent` stands within 0.3 m of `target` on the ground plane, for at most `seconds`.
    bool Reaches(const engine::PathAgent& agent, engine::Vector3 target, double seconds);

    testing_support::TestWorld world;
    engine::PathFinder& finder;
    engine::RegisteredNavGeometry& level;
};

inline float Flat(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

inline bool NavLevel::Reaches(const engine::PathAgent& agent, engine::Vector3 target, double seconds) {
    return world.StepUntil([&] { return Flat(agent.transform().position(), target) < 0.3f; }, seconds);
}

}  // namespace nav_testing
