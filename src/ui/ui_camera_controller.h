#pragma once

#include <string_view>

#include "framework/singleton_manager.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"

// The singleton on the UI camera's object: converts points between the UI camera's and the main camera's spaces
// through screen coordinates, and drops pooled objects from UI elements into the world along curves.
class UICameraController : public SingletonManager<UICameraController> {
public:
    engine::Handle<engine::Camera> UICamera;

    // The world point 1 unit in front of the main camera under the screen point where the UI camera sees
    // `uguiPos`.
    engine::Vector3 UguiInUICameraToWorldPointInMainCamera(const engine::Vector3& uguiPos) const;
    // The point of the UI camera's space at the screen point and depth where the main camera sees `worldPos`.
    engine::Vector3 UguiInUICameraToWorldPointInMainCameraWithOutZ(const engine::Vector3& worldPos) const;
    // Releases a clone of pool `PName` where the UI element is seen and flies it along a quadratic curve to
    // `target` in `speed` seconds (scaled time); the curve's middle is spread by up to `offset` sideways (x) and
    // in depth (y). On arrival the clone goes back to its pool and a selection haptic plays.
    void DropDownFromUI(std::string_view PName, engine::Transform& UITransform, const engine::Vector3& target,
                        const engine::Vector2& offset, float speed);

protected:
    void OnCreate() override;

private:
    engine::Camera& Ui() const;
    engine::Camera& Main() const;
};
