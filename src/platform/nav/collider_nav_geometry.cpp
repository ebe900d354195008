#include "platform/nav/collider_nav_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/nav/path_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The rotation that turns a cylinder's own y axis onto the capsule's axis (0 x, 1 y, 2 z).
Quaternion AxisRotation(int direction) {
    if (direction == 0) return Quaternion::Euler(0, 0, 90);
    if (direction == 2) return Quaternion::Euler(90, 0, 0);
    return Quaternion::identity;
}

// Whether the collider belongs to a character: it sits on or below an object that a path agent or a character
// mover carries, or inside a ragdoll (whose bodies are kinematic while it is alive). Such colliders go wherever
// their character goes; carved into the mesh, they would leave holes where the characters stood at the scan.
bool BelongsToACharacter(const Collider& collider) {
    for (const Transform* t = &collider.transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        if (object.GetComponent<PathAgent>() || object.GetComponent<CharacterMover>() ||
            object.GetComponent<RagdollController>())
            return true;
    }
    return false;
}

}  // namespace

void ColliderNavGeometry::Collect(EngineContext& context, NavGeometry& out) {
    // The list keeps its room from one collection to the next (and no pointers): a rebuild after a break
    // allocates nothing here.
    colliders_.clear();
    const Scene& scene = context.scene();
    for (int i = 0; i < scene.rootCount(); ++i) scene.GetRoot(i).GetComponentsInChildren(colliders_);
    for (Collider* collider : colliders_) {
        if (!collider->isActiveAndEnabled() || collider->isTrigger() || collider->kind() == ColliderKind::Mover)
            continue;
        if (const RigidBody* body = collider->attachedRigidBody(); body && !body->isKinematic()) continue;
        if (BelongsToACharacter(*collider)) continue;
        const Transform& t = collider->transform();
        const Vector3 scale = Abs(t.lossyScale());
        const Vector3 centre = t.TransformPoint(collider->center());
        const bool ground = (groundLayers_ >> collider->gameObject().layer()) & 1u;
        switch (collider->kind()) {
            case ColliderKind::Box: {
                const auto& box = static_cast<const BoxCollider&>(*collider);
                const NavGeometry::Box shape{centre, Vector3::Scale(Abs(box.size()), scale) * 0.5f, t.rotation()};
                (ground ? out.groundBoxes : out.obstacleBoxes).push_back(shape);
                break;
            }
            case ColliderKind::Sphere: {
                const auto& sphere = static_cast<const SphereCollider&>(*collider);
                const float r = sphere.radius() * std::max({scale.x, scale.y, scale.z});
                if (ground) {
                    out.groundBoxes.push_back({centre, {r, r, r}, t.rotation()});
                } else {
                    out.obstacleCylinders.push_back({centre, r, 2.0f * r, Quaternion::identity});
                }
                break;
            }
            case ColliderKind::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(*collider);
                const int axis = std::clamp(capsule.direction(), 0, 2);
                const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
                const float across = axis == 0   ? std::max(scale.y, scale.z)
                                     : axis == 1 ? std::max(scale.x, scale.z)
                                                 : std::max(scale.x, scale.y);
                const float radius = capsule.radius() * across;
                const float height = std::max(capsule.height() * along, 2.0f * radius);
                out.obstacleCylinders.push_back({centre, radius, height, t.rotation() * AxisRotation(axis)});
                break;
            }
            case ColliderKind::Mover:
                break;
        }
    }
    colliders_.clear();
}

}  // namespace engine
