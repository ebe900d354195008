/*
 * Eases the rig's own yaw and height toward the target's, so each frame builds on where the last
 * one left the rig, while the distance behind is applied in full at once.
 */
#include "camera/camera_follow.h"

#include <algorithm>

#include "platform/core/engine_context.h"
#include "platform/math/quaternion.h"
#include "platform/math/scalar_math.h"

void CameraFollow::OnLateFrame() {
    engine::Transform* t = target.Get();
    if (!t) return;
    // Filled in once: a target changed later does not move the look point with it.
    if (!lootAt.Get()) lootAt = t;
    const float dt = context().time().deltaTime();
    engine::Transform& self = transform();
    const float yaw =
        engine::ScalarMath::MoveTowardsAngle(self.eulerAngles().y, t->eulerAngles().y, rotationDamping * dt);
    const engine::Vector3 targetPosition = t->position();
    // The cap keeps a long frame from overshooting: damping 4 over 0.5 s gives 2, cut to 1.
    const float h =
        engine::ScalarMath::Lerp(self.position().y, targetPosition.y + height, std::min(heightDamping * dt, 1.0f));
    engine::Vector3 position =
        targetPosition - (engine::Quaternion::Euler({0.0f, yaw, 0.0f}) * engine::Vector3::forward) * distance;
    position.y = h;
    self.SetPosition(position);
    // The rig faces what it follows: without this it would keep whatever rotation it had.
    if (engine::Transform* look = lootAt.Get(); look && look->position() != position) self.LookAt(*look);
}
