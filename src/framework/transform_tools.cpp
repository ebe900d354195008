/*
 * Converts world positions to UI positions and moves world objects under the UI root.
 * ConvertToRectTransform relies on WorldPosToUgui both for the position and for the check that
 * uiRoot is set, so uiRoot must be registered before either is called.
 */
#include "framework/transform_tools.h"

#include <cmath>
#include <numbers>

#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/core/errors.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"

engine::Vector2 TransformTools::WorldPosToUgui(const engine::Vector3& worldPos) {
    engine::RectTransform* root = uiRoot.Get();
    if (!root) throw engine::MissingKeyError("TransformTools: there is no UI manager to convert to");
    engine::EngineContext& context = root->context();
    engine::Camera* camera = engine::Camera::Main(context);
    if (!camera) throw engine::MissingKeyError("TransformTools: there is no main camera");
    const engine::Vector3 s = camera->WorldToScreenPoint(worldPos);
    const auto& screen = context.Service<engine::Screen>();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    const engine::Rect r = root->rect();
    // Moves the origin from the screen's corner to its centre, then rescales from pixels to root
    // units. On a 1920 x 1080 screen with a 1280 x 720 root, pixel (1440, 540) gives (320, 0).
    return {(s.x - w * 0.5f) / w * r.width, (s.y - h * 0.5f) / h * r.height};
}

void TransformTools::ConvertToRectTransform(engine::Transform& transform, const engine::Vector3& /*UIPos*/,
                                            const engine::Vector3& scale, const engine::Vector3& rotation) {
    engine::Debug::Log("scale:" + scale.ToString() + "rotation:" + rotation.ToString());
    // Must come before SetParent: it reads the world position while the object still stands in the
    // world, and it throws before anything is changed if there is no root, so root below is not
    // null.
    const engine::Vector2 ui = WorldPosToUgui(transform.position());
    engine::RectTransform* root = uiRoot.Get();
    transform.SetParent(&root->transform());
    transform.gameObject().SetLayer(NameCode::LayerUI);
    transform.SetLocalScale(scale == engine::Vector3::zero ? engine::Vector3{100, 100, 100} : scale);
    transform.SetLocalEulerAngles(rotation == engine::Vector3::zero ? engine::Vector3{33, 142, -19} : rotation);
    engine::RectTransform* rect = transform.gameObject().GetComponent<engine::RectTransform>();
    if (!rect) rect = &transform.gameObject().AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition3D({ui.x, ui.y, 0.0f});
}

double TransformTools::CalculaAngle(float x, float y) {
    constexpr double pi = std::numbers::pi;
    double a = std::atan2(static_cast<double>(y), static_cast<double>(x));
    // Turns the lower half circle into positive angles: (0, -1) gives -90 degrees, becomes 270,
    // and the result is 180. (1, 0) stays 0 and gives -90.
    if (a < 0.0 && a > -pi) a += 2.0 * pi;
    return a * 180.0 / pi - 90.0;
}
