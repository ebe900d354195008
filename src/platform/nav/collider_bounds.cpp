#include "platform/nav/collider_bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"

namespace engine {

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Half the world box of a box with these half extents along its own axes, turned by `rotation`.
Vector3 TurnedReach(const Vector3& half, const Quaternion& rotation) {
    return Abs(rotation * Vector3{half.x, 0, 0}) + Abs(rotation * Vector3{0, half.y, 0}) +
           Abs(rotation * Vector3{0, 0, half.z});
}

}  // namespace

NavBounds ColliderBounds(const GameObject& root) {
    NavBounds bounds;
    // Its room is kept from call to call (its pointers are not), so a break asks for its rebuild without allocating.
    thread_local std::vector<Collider*> colliders;
    colliders.clear();
    root.GetComponentsInChildren(colliders);
    for (const Collider* collider : colliders) {
        if (!collider->isActiveAndEnabled()) continue;
        const Transform& t = collider->transform();
        const Vector3 scale = Abs(t.lossyScale());
        const Vector3 centre = t.TransformPoint(collider->center());
        Vector3 reach;
        switch (collider->kind()) {
            case ColliderKind::Box: {
                const auto& box = static_cast<const BoxCollider&>(*collider);
                reach = TurnedReach(Vector3::Scale(Abs(box.size()), scale) * 0.5f, t.rotation());
                break;
            }
            case ColliderKind::Sphere: {
                const auto& sphere = static_cast<const SphereCollider&>(*collider);
                const float r = sphere.radius() * std::max({scale.x, scale.y, scale.z});
                reach = {r, r, r};
                break;
            }
            case ColliderKind::Capsule: {
                // Whichever way it lies, it reaches no further than half its length from its centre.
                const auto& capsule = static_cast<const CapsuleCollider&>(*collider);
                const float most = std::max({scale.x, scale.y, scale.z});
                const float r = std::max(capsule.height() * 0.5f, capsule.radius()) * most;
                reach = {r, r, r};
                break;
            }
            case ColliderKind::Mover:
                continue;
        }
        bounds.Add(NavBounds::Around(centre, reach));
    }
    colliders.clear();
    return bounds;
}

}  // namespace engine
