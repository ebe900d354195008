#pragma once

#include <functional>

#include "framework/name_code.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

// An authoring behaviour for level templates: from the ordered children of PathParent it builds one
// invisible box-collider wall along each segment of the path, under a child object named "FenceWall".
// Nothing in the running game calls CreateFenceWall; level building does (see BuildFenceWall).
class FenceWall : public engine::Behaviour {
public:
    // The layer the walls are put on: the builder's "Wall" layer is the obstacle layer.
    static constexpr int kWallLayer = NameCode::LayerObstacle;
    static constexpr const char* kContainerName = "FenceWall";

    // x: wall thickness; y: wall height.
    engine::Vector2 Size{1.0f, 10.0f};
    // Length added to each wall beyond the distance between its two points.
    float BareSize = 0.5f;
    // Its children, in child order, are the path points.
    engine::Handle<engine::Transform> PathParent;
    // Also build the wall from the last point back to the first.
    bool IsClose = false;
    // Draw the path as lines (OnDrawGizmos).
    bool IsGizmos = false;

    // Builds all walls, replacing any built before. Does nothing without a PathParent.
    void CreateFenceWall();
    // Builds the wall from `first` to `second` under this behaviour's transform and hands it to `created`.
    void CreateWall(engine::Transform& first, engine::Transform& second,
                    const std::function<void(engine::GameObject&)>& created);
    // Calls `segment` for each segment of the path: consecutive points, and last to first when closed.
    // A path of fewer than three points has no segments.
    void TraversePath(const std::function<void(engine::Transform&, engine::Transform&)>& segment);
    // Draws the path, one line per segment, when IsGizmos is set and there is a PathParent.
    void OnDrawGizmos(const std::function<void(const engine::Vector3&, const engine::Vector3&)>& drawLine);
};
