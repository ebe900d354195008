/*
 * Carries points from one camera's space to the other's by projecting with the first and
 * unprojecting with the second, and flies pooled objects along a curve that starts at such a
 * converted point. The UI camera is looked up once in OnCreate, the main camera on each call. Ui
 * and Main throw when their camera is gone, so the conversions use the references without checks.
 */
#include "ui/ui_camera_controller.h"

#include "data/sound/vibrator_manager.h"
#include "framework/bezier.h"
#include "platform/core/engine_context.h"
#include "platform/core/errors.h"
#include "platform/core/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "pool/l_pool_manager.h"

void UICameraController::OnCreate() {
    SingletonManager::OnCreate();
    UICamera = gameObject().GetComponent<engine::Camera>();
}

engine::Camera& UICameraController::Ui() const {
    engine::Camera* camera = UICamera.Get();
    if (!camera) throw engine::MissingKeyError("UICameraController: there is no camera on '" + name() + "'");
    return *camera;
}

engine::Camera& UICameraController::Main() const {
    engine::Camera* camera = engine::Camera::Main(context());
    if (!camera) throw engine::MissingKeyError("UICameraController: there is no main camera");
    return *camera;
}

engine::Vector3 UICameraController::UguiInUICameraToWorldPointInMainCamera(const engine::Vector3& uguiPos) const {
    const engine::Vector3 s = Ui().WorldToScreenPoint(uguiPos);
    // Only x and y of the screen point are kept; the fixed depth of 1 replaces the UI point's own.
    return Main().ScreenToWorldPoint({s.x, s.y, 1.0f});
}

engine::Vector3 UICameraController::UguiInUICameraToWorldPointInMainCameraWithOutZ(
    const engine::Vector3& worldPos) const {
    const engine::Vector3 s = Main().WorldToScreenPoint(worldPos);
    // s is passed on whole, so its z, the depth seen by the main camera, becomes the depth for the
    // UI camera.
    return Ui().ScreenToWorldPoint(s);
}

void UICameraController::DropDownFromUI(std::string_view PName, engine::Transform& UITransform,
                                        const engine::Vector3& target, const engine::Vector2& offset, float speed) {
    const engine::Vector3 start = UguiInUICameraToWorldPointInMainCameraWithOutZ(UITransform.position());
    engine::GameObject& dropped = LPoolManager::Release(PName, start);
    engine::Random& random = context().random();
    // Two separate statements fix the order of the draws, which keeps a seeded random sequence
    // repeatable.
    const float r1 = random.Range(-offset.x, offset.x);
    const float r2 = random.Range(-offset.y, offset.y);
    // From (0, 4, 0) to (2, 0, 6) with offset (1, 0.5), the control point has x in 0 to 2, y = 2
    // and z in 2.5 to 3.5.
    const engine::Vector3 control{(target.x + start.x) / 2 + r1, (target.y + start.y) / 2,
                                  (target.z + start.z) / 2 + r2};
    const std::vector<engine::Vector3> path = Bezier::Bezier2Path(start, control, target);
    engine::PathOptions options;
    options.type = engine::PathType::Linear;
    options.mode = engine::PathMode::Full3D;
    options.resolution = 10;
    // The clone may be destroyed in flight, so the callback holds a handle and checks it; the
    // haptic is triggered either way.
    const engine::Handle<engine::GameObject> handle(dropped);
    engine::TweenPath(dropped.transform(), path, speed, options).OnComplete([handle] {
        if (engine::GameObject* o = handle.Get()) o->SetActive(false);
        VibratorManager::Trigger(0);
    });
}
