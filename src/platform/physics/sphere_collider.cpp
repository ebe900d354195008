/*
 * Turns a local radius and the object's scale into a Bullet sphere and into closest-point answers,
 * with one scaling rule behind both.
 */
#include "platform/physics/sphere_collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/math/scalar_math.h"
#include "platform/physics/bullet_reuse.h"
#include "platform/physics/physics_limits.h"

namespace engine {

namespace {

// A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives 1.5.
float ScaledRadius(float radius, const Vector3& scale) {
    return radius * ScalarMath::Max(scale.x, ScalarMath::Max(scale.y, scale.z));
}

}  // namespace

SphereCollider::SphereCollider(float radius, Vector3 center) : Collider(center), radius_(radius) {}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ValidateDimensions();
    ShapeChanged();
}

void SphereCollider::ValidateDimensions() { CheckLength("SphereCollider", "radius", radius_, 0.5f); }

Vector3 SphereCollider::ClosestPoint(const Vector3& point) const {
    const ColliderPose pose = Pose();
    const Vector3 centre = pose.Apply(center());
    const float r = ScaledRadius(radius_, UsableScale(pose.scale));
    const Vector3 offset = point - centre;
    const float distance = offset.Magnitude();
    // A point inside or on the sphere is its own answer. With a radius of zero or more, leaving
    // here also keeps a zero distance out of the division.
    if (distance <= r) return point;
    return centre + offset * (r / distance);
}

void SphereCollider::MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const {
    Rebuild<btSphereShape>(shape, ScalarMath::Max(kMinShapeExtent, ScaledRadius(radius_, scale)));
}

}  // namespace engine
