/*
 * Gives a box collider its nearest-point query and its Bullet shape, both from size_ and the
 * scale. SetSize checks the lengths before ShapeChanged is called.
 */
#include "platform/physics/box_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/debug.h"
#include "platform/math/scalar_math.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_reuse.h"
#include "platform/physics/physics_limits.h"

namespace engine {

BoxCollider::BoxCollider(Vector3 size, Vector3 center) : Collider(center), size_(size) {}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ValidateDimensions();
    ShapeChanged();
}

void BoxCollider::ValidateDimensions() {
    // Kept for the message, since ClampLengths corrects size_ in place.
    const Vector3 authored = size_;
    if (ClampLengths(size_, Vector3::one)) {
        Debug::LogError(Describe("BoxCollider") + ": size " + FormatVector(authored) +
                        " must be above 0 on every axis; using " + FormatVector(size_));
    }
}

Vector3 BoxCollider::ClosestPoint(const Vector3& point) const {
    const ColliderPose pose = Pose();
    const Vector3 centre = pose.Apply(center());
    const Vector3 half = Vector3::Scale(UsableScale(pose.scale), size_) * 0.5f;
    // In the box's own axes each coordinate can be clamped alone: with half lengths of 1, (3, 0.5,
    // 0) becomes (1, 0.5, 0).
    const Vector3 local = Quaternion::Inverse(pose.rotation) * (point - centre);
    const Vector3 clamped{ScalarMath::Clamp(local.x, -half.x, half.x), ScalarMath::Clamp(local.y, -half.y, half.y),
                          ScalarMath::Clamp(local.z, -half.z, half.z)};
    // Nothing was clamped, so the point is inside; returning the argument spares it rounding from
    // the rotations.
    if (clamped.ExactlyEquals(local)) return point;
    return centre + pose.rotation * clamped;
}

void BoxCollider::MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const {
    // btBoxShape takes half lengths: size 2 at scale 3 gives 3.
    Rebuild<btBoxShape>(shape, ToBt(UsableScale(Vector3::Scale(scale, size_) * 0.5f)));
}

}  // namespace engine
