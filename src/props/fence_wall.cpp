/*
 * Turns a path of child points into box-collider walls. CreateFenceWall replaces the old
 * container, then has TraversePath hand each pair of neighbouring points to CreateWall, which
 * sizes, places and turns one box. The gizmo drawing uses the same traversal, so the lines show
 * the segments that get walls.
 */
#include "props/fence_wall.h"

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/math/scalar_math.h"
#include "platform/physics/box_collider.h"

void FenceWall::CreateFenceWall() {
    engine::Transform* path = PathParent.Get();
    if (!path) return;
    engine::EngineContext& ctx = context();
    if (engine::Transform* previous = transform().Find(kContainerName)) {
        // The previous walls go; the path the author laid out must not go with them.
        if (path->IsChildOf(*previous)) {
            engine::Debug::LogError("FenceWall '" + name() + "': its path '" + path->name() +
                                    "' lies in the child \"" + kContainerName +
                                    "\" that a rebuild replaces; nothing was built");
            return;
        }
        ctx.DestroyImmediate(previous->gameObject());
    }
    // Stays outside this object until the walls are in it, then is attached with its world
    // placement kept. With fewer than three points an empty container still replaces the old one.
    engine::GameObject& container = ctx.CreateObject(kContainerName);
    TraversePath([&](engine::Transform& first, engine::Transform& second) {
        CreateWall(first, second,
                   [&](engine::GameObject& wall) { wall.transform().SetParent(&container.transform(), true); });
    });
    container.transform().SetParent(&transform(), true);
}

void FenceWall::CreateWall(engine::Transform& first, engine::Transform& second,
                           const std::function<void(engine::GameObject&)>& created) {
    engine::EngineContext& ctx = context();
    const engine::Vector3 a = first.position();
    const engine::Vector3 b = second.position();
    const float length = engine::Vector3::Distance(a, b);
    engine::GameObject& wall = ctx.CreateObject(first.name() + "->" + second.name());
    // The box is longer than the segment by half of BareSize at each end, and raised by half its
    // height to stand on the points. Points 4 apart with the default sizes give a box 4.5 long, 10
    // high and 1 thick.
    wall.AddComponent<engine::BoxCollider>(engine::Vector3{length + BareSize, Size.y, Size.x},
                                           engine::Vector3{0.0f, Size.y * 0.5f, 0.0f});
    wall.transform().SetParent(&transform(), true);
    wall.SetLayer(kWallLayer);
    wall.transform().SetPosition(a + (b - a).Normalized() * length * 0.5f);
    // A yaw only: the wall's length (its local x) lies along the segment seen from above.
    float angle = 0.0f;
    if (length > 0.0f) {
        // Rounding can push the ratio just past 1, where asin gives no number, hence the clamp.
        // From (0,0,0) to (3,0,4) the ratio is -0.8 and the yaw about -53 degrees; to (-3,0,4) the
        // sign flips to 53, which lays the box along the mirrored line.
        angle = std::asin(engine::ScalarMath::Clamp((a.z - b.z) / length, -1.0f, 1.0f)) * engine::ScalarMath::Rad2Deg;
        if (a.x - b.x > 0.0f) angle = -angle;
    } else {
        engine::Debug::LogWarning("FenceWall '" + name() + "': points '" + first.name() + "' and '" + second.name() +
                                  "' are at one place; their wall is not turned");
    }
    wall.transform().SetRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
    if (created) created(wall);
}

void FenceWall::TraversePath(const std::function<void(engine::Transform&, engine::Transform&)>& segment) {
    engine::Transform* path = PathParent.Get();
    if (!path || !segment) return;
    const int count = path->childCount();
    if (count < 3) return;
    // Four points give three segments, and the closing line below adds a fourth.
    for (int i = 0; i + 1 < count; ++i) segment(path->GetChild(i), path->GetChild(i + 1));
    if (IsClose) segment(path->GetChild(count - 1), path->GetChild(0));
}

void FenceWall::OnDrawGizmos(const std::function<void(const engine::Vector3&, const engine::Vector3&)>& drawLine) {
    if (!IsGizmos || !PathParent || !drawLine) return;
    TraversePath(
        [&](engine::Transform& first, engine::Transform& second) { drawLine(first.position(), second.position()); });
}
