#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/math/vector3.h"
#include "platform/physics/collision_flags.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/query_triggers.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class CharacterMover;
class Collider;
class Joint;
class RigidBody;
struct PhysicsState;

// The physics of one engine context, over a Bullet dynamics world. Made on first use; it steps in the
// Simulation phase of every fixed physics step:
//   1. moved transforms are synced to Bullet (colliders, kinematic bodies, teleported dynamic bodies);
//   2. Bullet steps once by the fixed time;
//   3. dynamic bodies write their pose back to their transforms;
//   4. contacts that began in the step are delivered to behaviours from a buffer of handles, each
//      re-checked before its delivery, so callbacks may create, destroy, enable or disable anything.
// Main thread only.
class PhysicsWorld final : public EngineService {
public:
    static constexpr std::uint32_t kAllLayers = LayerMatrix::kAllLayers;

    explicit PhysicsWorld(EngineContext& context);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(EngineContext& context) { return context.Service<PhysicsWorld>(); }

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // The collision matrix between the 32 layers; all pairs collide by default.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    const LayerMatrix& layers() const;

    // Every collider in the world touching the sphere, each once, in the order the colliders joined the
    // world. Appends to `results` (pointers valid for the current callback) and answers how many it added.
    int OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& results,
                      std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider along the ray within `maxDistance`; `hit` (if given) is filled on a hit.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit* hit = nullptr,
                 std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // Brings Bullet up to date with every moved transform now; queries and each step do it themselves.
    void SyncTransforms();
    // One physics step of `seconds` (the Simulation phase calls it with the fixed step).
    void Step(float seconds);

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;
    std::size_t jointCount() const;

    // Room for `bodies` rigid bodies, `colliders` colliders and `joints` joints in the world at once: their
    // records made ahead (a body slot with its Bullet body, a joint slot with its constraint), and the step's
    // lists and Bullet's object, pair, manifold, constraint, solver and island lists sized for them (two pairs
    // and four contact points a body), so that they join and collide in play without growing a list. Called
    // while a level is built, with what the scene holds; it never shrinks anything.
    void Reserve(std::size_t bodies, std::size_t colliders, std::size_t joints);

private:
    friend class Collider;
    friend class CharacterMover;
    friend class Joint;
    friend class RigidBody;
    friend class RagdollController;

    // Membership, called from the components' enable and disable steps (physics_world.cpp).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    RigidBody* AttachedBody(const Collider& collider) const;
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void RefreshBody(RigidBody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    bool JointConnected(const Joint& joint) const;

    // The character mover's sweep-and-slide (character_motion.cpp).
    unsigned MoveCharacter(CharacterMover& mover, const Vector3& motion);

    // Contacts (physics_contacts.cpp).
    void CollectContacts();
    void DeliverContacts();

    EngineContext& context_;
    std::unique_ptr<PhysicsState> state_;
};

}  // namespace engine
