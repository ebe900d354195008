#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

// One point of a fence path in a level file.
struct FenceWallPoint {
    std::string name;
    engine::Vector3 position;
};

// A fence wall as a level file describes it (the "fenceWalls" list; format in docs/architecture.md).
struct FenceWallEntry {
    std::string name = "Fence";
    engine::Vector2 size{1.0f, 10.0f};
    float bareSize = 0.5f;
    bool isClose = false;
    std::vector<FenceWallPoint> points;
};

// Reads one entry. On a bad entry answers false and says what is wrong, naming the field.
bool ParseFenceWallEntry(const nlohmann::json& json, FenceWallEntry& entry, std::string& error);
// Reads the "fenceWalls" list of a level file's text (a file without the list has no fence walls).
bool ParseFenceWallEntries(std::string_view text, std::vector<FenceWallEntry>& entries, std::string& error);

// Builds the entry under `parent` (null: the scene root): an object named after the entry with a
// FenceWall, a child "Path" holding the points at their positions relative to `parent`, and the walls.
engine::GameObject& BuildFenceWall(engine::EngineContext& context, const FenceWallEntry& entry,
                                   engine::Transform* parent = nullptr);
