#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/collision_flags.h"

namespace engine {

// An upright capsule moved by Move: it stops at solid colliders and slides along them, and it never
// passes through them. Toward rigid bodies it is a solid collider (a dart striking it hears a
// collision), and it enters triggers like a rigid body (triggers test its object's tag). A disabled mover
// neither moves nor collides. It moves only by Move or by its transform; gravity is the caller's business.
class CharacterMover final : public Collider {
public:
    explicit CharacterMover(float radius = 0.5f, float height = 2.0f, Vector3 center = Vector3::zero);

    float radius() const { return radius_; }
    void SetRadius(float radius);
    // Full height end to end; below twice the radius the capsule is a sphere.
    float height() const { return height_; }
    void SetHeight(float height);
    // The gap kept between the capsule and what it stops at.
    float skinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);

    // Moves by `motion` (world units) at once, sliding along what it meets; answers the CollisionFlags
    // of the sides that touched something. Does nothing while the mover is disabled or its object inactive.
    unsigned Move(const Vector3& motion);
    unsigned collisionFlags() const { return collisionFlags_; }
    bool isGrounded() const { return (collisionFlags_ & CollisionBelow) != 0; }

    Vector3 ClosestPoint(const Vector3& point) const override;
    ColliderKind kind() const override { return ColliderKind::Mover; }

protected:
    void ValidateDimensions() override;
    void MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const override;

private:
    friend class PhysicsWorld;
    friend class PhysicsBridge;

    // The capsule's radius and full height at the object's world scale.
    void ScaledDimensions(const Vector3& scale, float& radius, float& height) const;

    float radius_;
    float height_;
    float skinWidth_ = 0.02f;
    unsigned collisionFlags_ = CollisionNone;
};

}  // namespace engine
