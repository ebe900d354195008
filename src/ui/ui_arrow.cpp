/*
 * Places and turns an on-screen arrow from two world positions. Init must run first: it stores the
 * handles and the four canvas corners, and OnFrame returns early until then. Each frame both
 * positions pass through CanvasPoint into canvas-local coordinates, SegmentsInterPoint looks for a
 * canvas edge between them, and UILookAt turns the arrow along the same line. The corners are read
 * only in Init, so a canvas resized later needs another Init.
 */
#include "ui/ui_arrow.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/math/quaternion.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_camera_controller.h"
#include "ui/ui_manager.h"

using engine::Vector2;
using engine::Vector3;

void UIArrow::OnCreate() { points.reserve(4); }

void UIArrow::Init(engine::Transform& targetTransform, engine::Transform& playerTransform) {
    UIManager* ui = UIManager::instance.Get();
    canvas = ui ? ui->gameObject().GetComponent<engine::Canvas>() : nullptr;
    UICameraController* uiCamera = UICameraController::Instance();
    cam = uiCamera ? uiCamera->gameObject().GetComponent<engine::Camera>() : nullptr;
    find = gameObject().GetComponent<engine::Image>();
    player = playerTransform.gameObject();
    target = targetTransform.gameObject();

    // OnFrame works only with exactly four points, so a repeated Init has to empty the list first.
    points.clear();
    const engine::Canvas* c = canvas.Get();
    const engine::RectTransform* rect = c ? c->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    const Vector2 size = rect ? rect->rect().size() : Vector2{};
    const float w = size.x;
    const float h = size.y;
    points.push_back({-0.5f * w, -0.5f * h, 0.0f});
    points.push_back({0.5f * w, -0.5f * h, 0.0f});
    points.push_back({0.5f * w, 0.5f * h, 0.0f});
    points.push_back({-0.5f * w, 0.5f * h, 0.0f});
    // isInit is set even after this warning; OnFrame then stops at the missing image, or at
    // CanvasPoint, which fails without a canvas.
    if (!c || !find) engine::Debug::LogWarning("UIArrow: no canvas or no image to place; the arrow stays where it is");
    isInit = true;
}

void UIArrow::OnFrame() {
    if (!isInit || points.size() != 4) return;
    const engine::GameObject* t = target.Get();
    const engine::GameObject* p = player.Get();
    engine::Image* image = find.Get();
    const engine::Camera* mainCamera = engine::Camera::Main(context());
    if (!t || !p || !image || !mainCamera) return;

    Vector3 IntrPos;
    Vector3 targetPoint;
    Vector3 playerPoint;
    if (!CanvasPoint(*mainCamera, t->transform().position(), targetPoint) ||
        !CanvasPoint(*mainCamera, p->transform().position(), playerPoint))
        return;

    auto* rect = image->gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Bottom, right, top, left: the first edge crossed holds the arrow; with none it sits on the target point.
    static constexpr int kEdges[4][2] = {{1, 0}, {2, 1}, {3, 2}, {3, 0}};
    for (const auto& edge : kEdges) {
        if (SegmentsInterPoint(targetPoint, playerPoint, points[static_cast<std::size_t>(edge[0])],
                               points[static_cast<std::size_t>(edge[1])], IntrPos)) {
            rect->SetAnchoredPosition({IntrPos.x, IntrPos.y});
            break;
        }
        // Provisional: a later edge that is crossed overwrites this within the same frame.
        rect->SetAnchoredPosition({targetPoint.x, targetPoint.y});
    }

    const Vector3 dir{targetPoint.x - playerPoint.x, targetPoint.y - playerPoint.y, 0.0f};
    UILookAt(transform(), dir, {0.0f, -1.0f, 0.0f});
}

bool UIArrow::CanvasPoint(const engine::Camera& mainCamera, const Vector3& world, Vector3& out) const {
    const engine::Canvas* c = canvas.Get();
    if (!c) return false;
    const Vector2 screen = WorldToScreenPointProjected(mainCamera, world);
    const Vector3 onCanvas = c->ScreenToWorld(screen);
    const Vector3 local = c->transform().InverseTransformPoint(onCanvas);
    out = {local.x, local.y, 0.0f};
    // A projection can yield infinity or NaN; rejecting it here makes OnFrame keep the last
    // placement.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

void UIArrow::UILookAt(engine::Transform& t, const Vector3& dir, const Vector3& lookAxis) {
    if (dir.SqrMagnitude() < 1e-12f) return;  // no direction: the arrow keeps its turn
    t.SetRotation(engine::Quaternion::FromToRotation(lookAxis, dir));
}

float UIArrow::Cross(const Vector3& a, const Vector3& b) { return a.x * b.y - a.y * b.x; }

Vector2 UIArrow::WorldToScreenPointProjected(const engine::Camera& camera, Vector3 worldPos) {
    const Vector3 f = camera.transform().forward();
    const Vector3 p = camera.transform().position();
    const float dist = Vector3::Dot(f, worldPos - p);
    // With the camera at the origin looking along +z, (2, 0, -10) has dist -10 and moves forward
    // by 10.1 to (2, 0, 0.1). Its sideways offset survives, whereas a perspective projection from
    // behind would mirror it.
    if (dist <= 0.0f) worldPos = (worldPos - p) - f * (dist * 1.01f) + p;
    const Vector3 s = camera.WorldToScreenPoint(worldPos);
    return {s.x, s.y};
}

bool UIArrow::SegmentsInterPoint(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                                 Vector3& IntrPos) {
    const Vector3 u = b - a;
    // Opposite signs put c and d on different sides of a-b; the second test asks the same of a and
    // b against c-d. Parallel segments fail here, so the division below has a non-zero divisor.
    if (Cross(u, c - a) * Cross(u, d - a) >= 0.0f) return false;
    const Vector3 v = d - c;
    if (Cross(v, a - c) * Cross(v, b - c) >= 0.0f) return false;
    // Target (800, 0), player (0, 0) and an edge at x = 540 give t = 0.325, and 800 - 0.325 * 800
    // = 540.
    const float t = Cross(c - a, v) / Cross(u, v);
    IntrPos = {a.x + t * u.x, a.y + t * u.y, 0.0f};
    return true;
}
