#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace engine {

class EngineContext;

// How a camera clears its part of the screen before it draws: to its background colour, to a vertical gradient
// from its background colour at the bottom to its background top colour at the top (a sky), only the depth, or
// not at all.
enum class CameraClearFlags { SolidColor, Depth, Nothing, Gradient };

// A ray from an origin along a unit direction.
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A view into the world: perspective (vertical field of view) or orthographic (half-height), clip planes, the
// layers it draws, its place in the drawing order, how it clears, and the part of the screen it covers.
// It looks along its transform's forward (+z); screen points are pixels from the bottom-left corner with z the
// distance in front of the camera.
class Camera final : public Behaviour {
public:
    // The tag that marks the main camera.
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    Camera() : Behaviour(false) {}

    // The enabled camera, active in the hierarchy, whose object carries the main camera tag (of several, the one
    // enabled first); or null.
    static Camera* Main(EngineContext& context);

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    // Any near < far; an orthographic camera may see behind itself (a negative near plane), a perspective
    // one draws from a small positive distance at least.
    void SetClipPlanes(float nearPlane, float farPlane);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on) { orthographic_ = on; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);
    // Layers drawn: bit n for layer n.
    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool Draws(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    // The top of the gradient background (CameraClearFlags::Gradient); the background colour is its bottom.
    Color backgroundTopColor() const { return backgroundTopColor_; }
    void SetBackgroundTopColor(const Color& color) { backgroundTopColor_ = color; }
    // The covered part of the screen in viewport units (0..1), from the bottom-left corner.
    void SetViewportRect(float x, float y, float width, float height);

    // The covered pixels of the screen now.
    float pixelX() const;
    float pixelY() const;
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector2& screen) const;

protected:
    // On the render scene's list of cameras while enabled and active.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    float perspectiveNear() const;

    std::uint32_t renderSlot_ = UINT32_MAX;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    Color backgroundTopColor_{0.19f, 0.30f, 0.47f, 1.0f};
    float rectX_ = 0.0f, rectY_ = 0.0f, rectWidth_ = 1.0f, rectHeight_ = 1.0f;
};

}  // namespace engine
