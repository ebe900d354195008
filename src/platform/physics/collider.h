#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/behaviour.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

enum class ColliderKind { Box, Sphere, Capsule, Mover };

// The world placement of a collider's object as physics uses it: position, rotation and the absolute
// world scale.
struct ColliderPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    // A point given in the collider's own (unscaled) axes, in world space.
    Vector3 Apply(const Vector3& local) const { return position + rotation * Vector3::Scale(scale, local); }
};

// A shape on a game object that contacts and queries see. It is in the physics world while it is
// enabled and its object is active in the hierarchy, follows its object's transform (moved objects are
// synced before each physics step), and belongs to its object's layer. A solid collider on an object
// with a rigid body (its own or an ancestor's) moves with that body; a trigger only reports entries.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape in the object's own axes.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    // The rigid body this collider moves with while it is in the world, or null.
    RigidBody* attachedRigidBody() const;
    // True while the physics world holds it.
    bool inWorld() const { return physicsIndex_ != kNotInWorld; }

    // The point of this collider nearest to `point` (world space); `point` itself when it is inside.
    virtual Vector3 ClosestPoint(const Vector3& point) const = 0;
    virtual ColliderKind kind() const = 0;

    // The object's placement as physics sees it now.
    ColliderPose Pose() const;

protected:
    explicit Collider(Vector3 center = Vector3::zero);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Clamps the authored dimensions to usable values, with a log line for each one that was not.
    virtual void ValidateDimensions() = 0;
    // Puts the Bullet shape for these dimensions at the given absolute world scale into `shape`, reusing the
    // storage of the shape it holds when that is of the same type.
    virtual void MakeShape(const Vector3& scale, std::unique_ptr<btCollisionShape>& shape) const = 0;
    // Rebuilds the shape in the world after a dimension changed.
    void ShapeChanged();
    // A one-line description for log lines: "BoxCollider on 'Wall'".
    std::string Describe(const char* type) const;
    // Makes an authored length usable (as ClampLength does), with a log line naming `type` and `what`
    // when it had to change.
    void CheckLength(const char* type, const char* what, float& value, float fallback) const;

private:
    friend class PhysicsWorld;
    friend class PhysicsBridge;

    static constexpr std::uint32_t kNotInWorld = UINT32_MAX;

    Vector3 center_;
    bool isTrigger_ = false;
    std::uint32_t physicsIndex_ = kNotInWorld;
};

}  // namespace engine
