#pragma once

#include "level/file/level_message.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"

// The bare level the game-scene benchmarks build on: a start point at the origin for the ninja and a 60 x 60 m
// floor on the ground layer, which path-finding walks on.
inline void BuildBenchFloor(engine::GameObject& root) {
    auto& message = root.AddComponent<LevelMessage>();
    engine::GameObject& start = root.context().CreateObject("PlayerStartPos", &root.transform());
    message.playerStartPos = start.transform();
    engine::GameObject& ground = root.context().CreateObject("Ground", &root.transform());
    ground.SetLayer(3);
    ground.AddComponent<engine::BoxCollider>(engine::Vector3{60, 1, 60}, engine::Vector3{0, -0.5f, 0});
}
