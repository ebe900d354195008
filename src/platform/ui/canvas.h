#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/canvas_render_mode.h"

namespace engine {

class Camera;

// The root of a UI tree: the UI objects below its object are laid out in its units and drawn by it, in its
// render mode. Screen-space canvases are scaled from a reference resolution (1080 x 1920 portrait) so the layout
// holds on any screen shape: the scale factor blends the width and height ratios (0 = width, 1 = height) in log
// space. The canvas places its own object in the Layout phase:
// - overlay: world units are screen pixels (its centre at the screen centre, scaled by the factor);
// - screen space camera: a plane `planeDistance` in front of `worldCamera`, filling its view (overlay without one);
// - world space: wherever its transform puts it.
class Canvas final : public Behaviour {
public:
    explicit Canvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay);

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }

    // The screen a screen-space layout is made for, portrait.
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    Vector2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.5f;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Canvases draw, and take the pointer, in increasing order; overlays come after camera canvases.
    int sortingOrder = 0;

    // Canvas units per screen pixel's worth (1 for world space).
    float scaleFactor() const;
    // The camera that sees this canvas on screen: its world camera (camera mode), the main camera (world space),
    // or none (overlay: world units are pixels).
    Camera* EventCamera() const;
    // Screen pixels of a world point on this canvas.
    Vector2 WorldToScreen(const Vector3& world) const;
    // The world point on this canvas's plane under a screen point.
    Vector3 ScreenToWorld(const Vector2& screen) const;

    // Sizes and places the canvas object for the current screen; the UI system calls it in the Layout phase.
    void UpdatePlacement();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode renderMode_;
};

}  // namespace engine
