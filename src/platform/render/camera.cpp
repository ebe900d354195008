/*
 * Converts points between world, viewport and screen for one camera, and guards the settings those
 * conversions rest on. World points go through the view and projection matrices to viewport
 * coordinates, which the viewport rectangle scales to pixels. The way back undoes the pixels
 * first, then rebuilds the view-space point from the field of view or the orthographic size. The
 * screen size is read again at each call, so a resize needs no notice here. Enabling and disabling
 * keep the camera on the render scene's list, which the main camera lookup walks.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/math/scalar_math.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector4.h"
#include "platform/render/render_scene.h"

namespace engine {

Camera* Camera::Main(EngineContext& context) {
    // The render scene lists exactly the enabled, active cameras: asked every frame (the joystick, canvases),
    // this walks a handful of cameras instead of the whole scene, and allocates nothing.
    const RenderScene* scene = context.FindService<RenderScene>();
    if (!scene) return nullptr;
    for (const Handle<Camera>& h : scene->cameras())
        if (Camera* camera = h.Get();
            camera && camera->isActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag))
            return camera;
    return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        Debug::LogWarning("camera field of view " + std::to_string(degrees) + " is outside (0, 180); kept " +
                          std::to_string(fieldOfView_));
        return;
    }
    fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Equal planes and NaN are refused as well; the two planes change together or not at all, so
    // the stored pair keeps near < far.
    if (!(farPlane > nearPlane)) {
        Debug::LogWarning("camera clip planes need near < far; kept the old ones");
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetOrthographicSize(float halfHeight) {
    if (!(halfHeight > 0.0f)) {
        Debug::LogWarning("camera orthographic size must be positive; kept the old one");
        return;
    }
    orthographicSize_ = halfHeight;
}

void Camera::SetViewportRect(float x, float y, float width, float height) {
    rectX_ = std::clamp(x, 0.0f, 1.0f);
    rectY_ = std::clamp(y, 0.0f, 1.0f);
    // The size is limited to what the clamped corner leaves: x 0.75 with width 0.5 is cut to 0.25.
    rectWidth_ = std::clamp(width, 0.0f, 1.0f - rectX_);
    rectHeight_ = std::clamp(height, 0.0f, 1.0f - rectY_);
}

float Camera::pixelX() const { return rectX_ * static_cast<float>(context().Service<Screen>().width()); }
float Camera::pixelY() const { return rectY_ * static_cast<float>(context().Service<Screen>().height()); }
float Camera::pixelWidth() const { return rectWidth_ * static_cast<float>(context().Service<Screen>().width()); }
float Camera::pixelHeight() const { return rectHeight_ * static_cast<float>(context().Service<Screen>().height()); }

float Camera::aspect() const {
    const float h = pixelHeight();
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Uses unit scale rather than the transform's own, so scaling the object or its parents does
    // not stretch view distances.
    return Matrix4x4::TRS(transform().position(), transform().rotation(), Vector3::one).Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic_) return Matrix4x4::Perspective(fieldOfView_, aspect(), perspectiveNear(), far_);
    const float halfWidth = orthographicSize_ * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.0f};
    // In perspective a point level with the camera has a clip w of zero; the tiny divisor avoids
    // dividing by it. The returned z is the view distance, which ViewportToWorldPoint takes back.
    const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {pixelX() + v.x * pixelWidth(), pixelY() + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    Vector3 view;
    if (orthographic_) {
        view = {ndcX * orthographicSize_ * aspect(), ndcY * orthographicSize_, viewport.z};
    } else {
        // Half the visible height at this distance: 60 degrees at z 10 gives tan(30 degrees) * 10,
        // about 5.77.
        const float halfHeight = std::tan(fieldOfView_ * 0.5f * ScalarMath::Deg2Rad) * viewport.z;
        view = {ndcX * halfHeight * aspect(), ndcY * halfHeight, viewport.z};
    }
    return transform().position() + transform().rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float w = pixelWidth();
    const float h = pixelHeight();
    // A viewport without width or height has no pixels to divide by, so that axis falls back to
    // the middle, 0.5.
    return ViewportToWorldPoint(
        {w > 0.0f ? (screen.x - pixelX()) / w : 0.5f, h > 0.0f ? (screen.y - pixelY()) / h : 0.5f, screen.z});
}

float Camera::perspectiveNear() const { return std::max(near_, std::min(0.01f, far_ * 0.5f)); }

void Camera::OnEnable() { context().Service<RenderScene>().Add(*this); }

void Camera::OnDisable() {
    if (RenderScene* scene = context().FindService<RenderScene>()) scene->Remove(*this);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    // Both ends are the same pixel taken at the two clip planes, so one method serves the parallel
    // rays of an orthographic view and the spreading rays of a perspective one.
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, orthographic_ ? near_ : perspectiveNear()});
    const Vector3 farPoint = ScreenToWorldPoint({screen.x, screen.y, far_});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace engine
