/*
 * Gives a capsule collider its nearest-point query and its Bullet shape, both from the radius,
 * height and axis after CapsuleGeometry has scaled them. Changes to radius or height are validated
 * before ShapeChanged is called.
 */
#include "platform/physics/capsule_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/debug.h"
#include "platform/math/scalar_math.h"
#include "platform/physics/bullet_reuse.h"
#include "platform/physics/capsule_geometry.h"
#include "platform/physics/physics_limits.h"

namespace engine {

namespace {

Vector3 Axis(int direction) {
    return direction == 0 ? Vector3::right : (direction == 2 ? Vector3::forward : Vector3::up);
}

}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, int direction, Vector3 center)
    : Collider(center), radius_(radius), height_(height), direction_(direction) {}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ValidateDimensions();
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ValidateDimensions();
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Tested before it is stored, so a refused value keeps the earlier axis. ValidateDimensions
    // finds the bad value already in place and falls back to 1 instead.
    if (direction < 0 || direction > 2) {
        Debug::LogError(Describe("CapsuleCollider") + ": direction " + std::to_string(direction) +
                        " is not 0, 1 or 2; ignored");
        return;
    }
    direction_ = direction;
    ShapeChanged();
}

void CapsuleCollider::ValidateDimensions() {
    CheckLength("CapsuleCollider", "radius", radius_, 0.5f);
    CheckLength("CapsuleCollider", "height", height_, 2.0f);
    if (direction_ < 0 || direction_ > 2) {
        Debug::LogError(Describe("CapsuleCollider") + ": direction " + std::to_string(direction_) +
                        " is not 0, 1 or 2; using 1 (y)");
        direction_ = 1;
    }
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& point) const {
    const ColliderPose pose = Pose();
    float r = 0.0f;
    float h = 0.0f;
    CapsuleGeometry::ScaledDimensions(direction_, radius_, height_, UsableScale(pose.scale), r, h);
    // Only rotated, so it keeps unit length; the scale is already in r and h.
    const Vector3 axis = pose.rotation * Axis(direction_);
    return CapsuleGeometry::Make(pose.Apply(center()), axis, r, h).ClosestPoint(point);
}

void CapsuleCollider::MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const {
    float r = 0.0f;
    float h = 0.0f;
    CapsuleGeometry::ScaledDimensions(direction_, radius_, height_, scale, r, h);
    // Bullet measures between the centres of the caps, h from end to end: h 2 with r 0.5 leaves 1.
    // When h is below 2r the core is 0, which makes a sphere.
    const float core = ScalarMath::Max(0.0f, h - 2.0f * r);
    // Each axis has its own Bullet class, so after a change of direction Rebuild meets another
    // type and allocates a new shape instead of reusing the storage.
    if (direction_ == 0) {
        Rebuild<btCapsuleShapeX>(shape, r, core);
    } else if (direction_ == 2) {
        Rebuild<btCapsuleShapeZ>(shape, r, core);
    } else {
        Rebuild<btCapsuleShape>(shape, r, core);
    }
}

}  // namespace engine
