// Queries: sphere overlap and ray cast, against the world as its transforms stand now.
#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace engine {

namespace {

// The farthest a ray reaches, so that an infinite distance stays a usable segment.
constexpr float kLongestRay = 100000.0f;

// Validity is tested first, as shifting a 32-bit mask by a layer outside 0..31 is undefined.
bool InMask(std::uint32_t mask, int layer) { return LayerMatrix::Valid(layer) && ((mask >> layer) & 1u) != 0; }

// The record's collider when a query with this mask and trigger rule may report it, else null.
Collider* Queryable(const ColliderRecord& r, std::uint32_t mask, QueryTriggers triggers) {
    Collider* c = r.collider.Get();
    if (!c || (r.trigger && triggers == QueryTriggers::Ignore)) return nullptr;
    return InMask(mask, c->gameObject().layer()) ? c : nullptr;
}

struct CollectObjects final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit CollectObjects(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct RayCallback final : btCollisionWorld::RayResultCallback {
    const PhysicsState& s;
    std::uint32_t mask;
    QueryTriggers triggers;
    // Stays kNoRecord until a hit is accepted, which is how Raycast tells a miss.
    std::int32_t collider = kNoRecord;
    btVector3 normal{0, 0, 0};

    RayCallback(const PhysicsState& state, std::uint32_t m, QueryTriggers t) : s(state), mask(m), triggers(t) {}

    bool Accepts(std::int32_t index) const {
        return index != kNoRecord && Queryable(s.colliders[static_cast<std::size_t>(index)], mask, triggers);
    }

    // A body's user index names a body record, so its colliders can't be judged until the hit
    // tells which part was struck. A standalone object is turned down here, before the exact ray
    // test.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (FilterIsBody(object->getUserIndex2())) return true;  // its parts are judged one by one
        return Accepts(object->getUserIndex());
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in the triangle index field; -1
        // means no part was named.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const std::int32_t index = PhysicsBridge::ColliderAt(s, *result.m_collisionObject, child);
        // Returning the fraction unchanged leaves the ray at its current length, so a rejected
        // collider doesn't hide what lies behind it.
        if (!Accepts(index)) return m_closestHitFraction;
        // Shortening the ray to this hit makes Bullet pass over farther ones, so the last hit
        // accepted is the nearest.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = index;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

}  // namespace

// Hits are appended to `results` without clearing it, and the returned count covers this call's
// hits only.
int PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& results,
                                std::uint32_t layerMask, QueryTriggers triggers) {
    if (!IsFinite(centre) || !std::isfinite(radius)) {
        Debug::LogError("physics: OverlapSphere at " + FormatVector(centre) + " with radius " + FormatFloat(radius) +
                        " is not finite; nothing found");
        return 0;
    }
    if (radius < 0.0f) {
        Debug::LogError("physics: OverlapSphere radius " + FormatFloat(radius) + " is below 0; using 0");
        radius = 0.0f;
    }
    PhysicsState& s = *state_;
    // Transforms may have moved since the last step, so poses are synced first and the boxes
    // updated from them. In the other order the broadphase would search stale boxes.
    SyncTransforms();
    s.world.updateAabbs();

    // The scratch lists live in the state so that their capacity is reused from one query to the
    // next.
    std::vector<const btCollisionObject*>& objects = s.queryObjects;
    objects.clear();
    CollectObjects collect(objects);
    // The broadphase compares boxes only: a sphere of radius 2 at the origin searches from -2 to 2
    // on each axis, corners included. The exact distance is checked in `consider`.
    s.broadphase.aabbTest(ToBt(centre - Vector3::one * radius), ToBt(centre + Vector3::one * radius), collect);

    auto& hits = s.queryHits;
    hits.clear();
    auto consider = [&](std::uint32_t index) {
        const ColliderRecord& r = s.colliders[index];
        Collider* c = Queryable(r, layerMask, triggers);
        // Squared lengths avoid a root, and touching counts: a closest point offset by (3, 4, 0)
        // gives 25, which a radius of 5 still accepts.
        if (c && (c->ClosestPoint(centre) - centre).SqrMagnitude() <= radius * radius) hits.emplace_back(r.serial, c);
    };
    for (const btCollisionObject* object : objects) {
        const auto index = static_cast<std::uint32_t>(object->getUserIndex());
        // One box covers the whole body, so each of its solids is measured separately. Its
        // triggers have Bullet objects of their own and arrive through the other branch.
        if (FilterIsBody(object->getUserIndex2())) {
            for (std::uint32_t solid : s.bodies[index].solids) consider(solid);
        } else {
            consider(index);
        }
    }
    // Serials are handed out as colliders join the world, so the order doesn't depend on how the
    // broadphase walks its tree. Sorting also brings equal entries together, as std::unique needs.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (const auto& hit : hits) results.push_back(hit.second);
    return static_cast<int>(hits.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapSphere(centre, radius, results, layerMask, triggers);
    return results;
}

// `hit` may be null when only the answer matters, and it is left untouched on a miss.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit,
                           std::uint32_t layerMask, QueryTriggers triggers) {
    const Vector3 unit = direction.Normalized();
    // NaN distances are refused, but infinity passes and is cut to kLongestRay below. A direction
    // that normalizes to zero gives no ray to follow.
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || unit == Vector3::zero) {
        Debug::LogError("physics: Raycast from " + FormatVector(origin) + " along " + FormatVector(direction) +
                        " is not a usable ray; nothing hit");
        return false;
    }
    if (maxDistance <= 0.0f) return false;
    const float reach = std::min(maxDistance, kLongestRay);
    PhysicsState& s = *state_;
    SyncTransforms();
    s.world.updateAabbs();

    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    RayCallback callback(s, layerMask, triggers);
    s.world.rayTest(from, to, callback);
    if (callback.collider == kNoRecord) return false;
    if (hit) {
        // The fraction is a share of the clamped reach, not of maxDistance: with a reach of 50, a
        // fraction of 0.2 puts the hit 10 units along the ray.
        const float fraction = callback.m_closestHitFraction;
        hit->hitCollider = s.colliders[static_cast<std::size_t>(callback.collider)].collider;
        hit->distance = reach * fraction;
        hit->point = origin + unit * hit->distance;
        hit->normal = FromBt(callback.normal).Normalized();
    }
    return true;
}

}  // namespace engine
