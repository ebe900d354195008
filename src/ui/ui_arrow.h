#pragma once

#include <vector>

#include "framework/base_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

// The arrow at the edge of the screen that points at an enemy the player has left far behind. Each frame it sits
// where the line from the player to the enemy, drawn on the canvas, leaves the canvas rectangle, and its image's
// downward axis points along that line. The enemy's distance sensor takes it from the pool "Arrow" and hides it
// (which returns it to the pool). Its anchors and the canvas's pivot are at the centre, so anchored positions are
// canvas-local coordinates.
class UIArrow : public BaseBehaviour {
public:
    engine::Handle<engine::Canvas> canvas;     // the canvas on the UI manager's object
    engine::Handle<engine::Camera> cam;        // the UI camera
    engine::Handle<engine::Image> find;        // the arrow's own image, the rectangle placed
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::GameObject> target;  // the enemy
    std::vector<engine::Vector3> points;        // the canvas corners: bottom left, bottom right, top right, top left
    bool isInit = false;

    // Starts pointing at `target` from `player` (the player controller's transform): takes the canvas, the UI
    // camera and the image, and reads the corners from the canvas's current size.
    void Init(engine::Transform& target, engine::Transform& player);

    // Turns `transform` by the shortest rotation that brings `lookAxis` onto `dir`.
    void UILookAt(engine::Transform& transform, const engine::Vector3& dir, const engine::Vector3& lookAxis);

    // The planar cross product a.x b.y - a.y b.x.
    static float Cross(const engine::Vector3& a, const engine::Vector3& b);
    // The camera's screen point of `worldPos`; a point behind the camera (or in its plane) is first moved along
    // the camera's forward to just in front of it, by 1% of how far behind it lay.
    static engine::Vector2 WorldToScreenPointProjected(const engine::Camera& camera, engine::Vector3 worldPos);
    // Whether segment a-b properly crosses segment c-d in the x-y plane, and where (z = 0). Touching at an end
    // point or running along the other segment is no crossing.
    static bool SegmentsInterPoint(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c,
                                   const engine::Vector3& d, engine::Vector3& IntrPos);

protected:
    // Room for the four corners, so that the first Init of a clone in play grows nothing.
    void OnCreate() override;
    void OnFrame() override;

private:
    // A world point on the canvas, in the canvas's local coordinates (z = 0): through the main camera's screen.
    bool CanvasPoint(const engine::Camera& mainCamera, const engine::Vector3& world, engine::Vector3& out) const;
};
