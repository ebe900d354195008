/*
 * Keeps an upright capsule's dimensions usable and hands each move to PhysicsWorld, which moves
 * the transform and answers the sides touched. Radius and height are validated before the shape is
 * rebuilt. ClosestPoint and the Bullet shape both take their sizes from ScaledDimensions, so the
 * two agree.
 */
#include "platform/physics/character_mover.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/math/scalar_math.h"
#include "platform/physics/bullet_reuse.h"
#include "platform/physics/capsule_geometry.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_world.h"

namespace engine {

CharacterMover::CharacterMover(float radius, float height, Vector3 center)
    : Collider(center), radius_(radius), height_(height) {}

void CharacterMover::SetRadius(float radius) {
    radius_ = radius;
    ValidateDimensions();
    ShapeChanged();
}

void CharacterMover::SetHeight(float height) {
    height_ = height;
    ValidateDimensions();
    ShapeChanged();
}

void CharacterMover::SetSkinWidth(float width) {
    if (!std::isfinite(width) || width < 0.0f) {
        Debug::LogError(Describe("CharacterMover") + ": skin width " + FormatFloat(width) +
                        " must be 0 or more; using 0");
        width = 0.0f;
    }
    // MoveCharacter reads this on each move and the shape does not include it, so nothing is
    // rebuilt.
    skinWidth_ = width;
}

void CharacterMover::ValidateDimensions() {
    CheckLength("CharacterMover", "radius", radius_, 0.5f);
    CheckLength("CharacterMover", "height", height_, 2.0f);
}

void CharacterMover::ScaledDimensions(const Vector3& scale, float& radius, float& height) const {
    CapsuleGeometry::ScaledDimensions(1, radius_, height_, UsableScale(scale), radius, height);
}

unsigned CharacterMover::Move(const Vector3& motion) {
    // Leaves collisionFlags_ as the previous move set it, so isGrounded keeps its last answer.
    if (!isActiveAndEnabled() || !inWorld()) return CollisionNone;
    collisionFlags_ = PhysicsWorld::Of(context()).MoveCharacter(*this, motion);
    return collisionFlags_;
}

Vector3 CharacterMover::ClosestPoint(const Vector3& point) const {
    const ColliderPose pose = Pose();
    float r = 0.0f;
    float h = 0.0f;
    ScaledDimensions(pose.scale, r, h);
    // The centre follows the object's rotation, but the axis stays world up, matching the
    // unrotated sweep in MoveCharacter.
    return CapsuleGeometry::Make(pose.Apply(center()), Vector3::up, r, h).ClosestPoint(point);
}

void CharacterMover::MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const {
    float r = 0.0f;
    float h = 0.0f;
    ScaledDimensions(scale, r, h);
    // btCapsuleShape takes the distance between the end centres, not the full height: radius 0.5
    // and height 2 give 1.
    Rebuild<btCapsuleShape>(shape, r, ScalarMath::Max(0.0f, h - 2.0f * r));
}

}  // namespace engine
