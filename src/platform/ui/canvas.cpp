/*
 * Places a canvas object for its render mode and converts points between screen and world.
 * UpdatePlacement derives the canvas size from the screen and scaleFactor, then scales the object
 * to fill the screen or the camera's view. The point conversions go through EventCamera, and a
 * null camera there means that world units are screen pixels.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/math/scalar_math.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

Canvas::Canvas(CanvasRenderMode mode) : Behaviour(false), renderMode_(mode) {}

void Canvas::OnEnable() {
    // The rectangle must exist before UpdatePlacement, which looks it up to set the canvas size.
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    context().Service<UiSystem>().Add(*this);
    UpdatePlacement();
}

void Canvas::OnDisable() { context().Service<UiSystem>().Remove(*this); }

float Canvas::scaleFactor() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) return 1.0f;
    const Screen& screen = context().Service<Screen>();
    // A reference side of zero or less counts as 1, which keeps the divisions below defined.
    const float rw = referenceResolution.x > 0.0f ? referenceResolution.x : 1.0f;
    const float rh = referenceResolution.y > 0.0f ? referenceResolution.y : 1.0f;
    const float logWidth = std::log2(static_cast<float>(screen.width()) / rw);
    const float logHeight = std::log2(static_cast<float>(screen.height()) / rh);
    const float match = ScalarMath::Clamp01(matchWidthOrHeight);
    // Blending exponents gives a weighted geometric mean. With a 1080 x 1920 reference, a 2160 x
    // 1920 screen has logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41 pixels per canvas
    // unit.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Camera* Canvas::EventCamera() const {
    switch (renderMode_) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera:
            return worldCamera.Get();
        case CanvasRenderMode::WorldSpace:
            return worldCamera ? worldCamera.Get() : Camera::Main(context());
    }
    return nullptr;
}

Vector2 Canvas::WorldToScreen(const Vector3& world) const {
    if (Camera* camera = EventCamera()) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    return {world.x, world.y};
}

Vector3 Canvas::ScreenToWorld(const Vector2& screen) const {
    Camera* camera = EventCamera();
    if (!camera) return {screen.x, screen.y, transform().position().z};
    // Where the ray through the screen point meets the canvas plane.
    const Ray ray = camera->ScreenPointToRay(screen);
    const Vector3 normal = transform().forward();
    const float along = Vector3::Dot(ray.direction, normal);
    // The ray runs almost parallel to the plane, so the division would blow up; the canvas
    // position stands in.
    if (std::fabs(along) < 1e-6f) return transform().position();
    const float distance = Vector3::Dot(transform().position() - ray.origin, normal) / along;
    return ray.GetPoint(distance);
}

void Canvas::UpdatePlacement() {
    if (renderMode_ == CanvasRenderMode::WorldSpace) return;
    RectTransform* rect = gameObject().GetComponent<RectTransform>();
    const Screen& screen = context().Service<Screen>();
    const float factor = scaleFactor();
    const Vector2 size{static_cast<float>(screen.width()) / factor, static_cast<float>(screen.height()) / factor};
    // The setters run only when something differs, so an unchanged screen leaves the rectangle
    // untouched.
    if (rect && (rect->sizeDelta() != size || rect->pivot() != Vector2{0.5f, 0.5f})) {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(size);
    }
    Transform& t = transform();
    Camera* camera = renderMode_ == CanvasRenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    // Overlays and camera canvases without a camera share this placement: size times factor is the
    // screen size in pixels again.
    if (!camera) {
        t.SetPositionAndRotation(
            {static_cast<float>(screen.width()) * 0.5f, static_cast<float>(screen.height()) * 0.5f, 0.0f},
            Quaternion::identity);
        t.SetLocalScale({factor, factor, factor});
        return;
    }
    const Transform& ct = camera->transform();
    // An orthographic size is half the view height; in perspective the height grows with the
    // distance to the plane.
    const float visibleHeight = camera->orthographic()
                                    ? 2.0f * camera->orthographicSize()
                                    : 2.0f * planeDistance * std::tan(camera->fieldOfView() * 0.5f * ScalarMath::Deg2Rad);
    // Fits the canvas height to the view: an orthographic size of 5 and a height of 1920 units
    // give 10 / 1920, about 0.0052 world units per canvas unit.
    const float scale = visibleHeight / size.y;
    t.SetPositionAndRotation(ct.position() + ct.forward() * planeDistance, ct.rotation());
    t.SetLocalScale({scale, scale, scale});
}

}  // namespace engine
