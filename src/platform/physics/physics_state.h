#pragma once

// The physics world's inner state: the Bullet world and the records that tie its objects to our
// components. Only the physics module's sources include this.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/handle.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_point.h"
#include "platform/physics/joint.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/reserving_dispatcher.h"
#include "platform/physics/reserving_pair_cache.h"
#include "platform/physics/reserving_solver.h"
#include "platform/physics/reserving_world.h"
#include "platform/physics/rigid_body.h"

namespace engine {

// How a Bullet object moves, for the pair rules.
enum class Mobility : int { Static = 0, Kinematic = 1, Dynamic = 2, Mover = 3 };

// A Bullet object's user index 2 packs what the pair filter needs: its layer, whether it is a trigger,
// how it moves, and whether its user index names a body record (else a collider record).
constexpr int kFilterLayerBits = 31;
constexpr int kFilterTrigger = 1 << 5;
constexpr int kFilterMobilityShift = 6;
constexpr int kFilterBody = 1 << 8;

inline int PackFilter(int layer, bool trigger, Mobility mobility, bool body) {
    return (layer & kFilterLayerBits) | (trigger ? kFilterTrigger : 0) |
           (static_cast<int>(mobility) << kFilterMobilityShift) | (body ? kFilterBody : 0);
}
inline int FilterLayer(int filter) { return filter & kFilterLayerBits; }
inline bool FilterTrigger(int filter) { return (filter & kFilterTrigger) != 0; }
inline Mobility FilterMobility(int filter) { return static_cast<Mobility>((filter >> kFilterMobilityShift) & 3); }
inline bool FilterIsBody(int filter) { return (filter & kFilterBody) != 0; }

// The placement of an object as last handed to Bullet or taken from it.
struct SyncedPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

constexpr std::int32_t kNoRecord = -1;
// A world version no transform has: the record has not been synced yet.
constexpr std::uint32_t kUnsynced = 0;

struct ColliderRecord {
    Handle<Collider> collider;
    bool inUse = false;
    bool trigger = false;
    ColliderKind kind = ColliderKind::Box;
    std::unique_ptr<btCollisionShape> shape;
    // Its own Bullet object (static solids, triggers, movers); null while it is part of a body's shape.
    std::unique_ptr<btCollisionObject> object;
    // The body record it moves with, or kNoRecord.
    std::int32_t body = kNoRecord;
    Mobility mobility = Mobility::Static;
    SyncedPose synced;
    // The world version of its transform when Bullet last had its placement: the same one has not moved since.
    std::uint32_t syncedVersion = kUnsynced;
    // For a solid in a body's shape on another object than the body's: its placement inside the body.
    btTransform childTransform = btTransform::getIdentity();
    ObjectId parent;
    int layer = 0;
    std::uint32_t serial = 0;
    bool reportedBadPose = false;
    bool awakeForStep = false;
    // Out of the world, kept for the slot's next standalone object (its storage is reused): the last one.
    std::unique_ptr<btCollisionObject> spareObject;

    // Back to an unused record; the shape and the spare object stay for the slot's next user.
    void Reset() {
        ColliderRecord fresh;
        fresh.shape = std::move(shape);
        fresh.spareObject = std::move(spareObject);
        *this = std::move(fresh);
    }
};

struct BodyRecord {
    static constexpr std::size_t kListRoom = 4;

    Handle<RigidBody> body;
    bool inUse = false;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    // Collider records making up the body's shape, in child order of the compound.
    std::vector<std::uint32_t> solids;
    // Trigger records that move with the body.
    std::vector<std::uint32_t> triggers;
    SyncedPose synced;
    std::uint32_t syncedVersion = kUnsynced;  // as for colliders
    ObjectId parent;
    int layer = 0;
    int depth = 0;
    Vector3 preStepVelocity;
    std::uint32_t serial = 0;
    bool reportedBadPose = false;

    // Back to an unused record; the Bullet body (out of the world), its empty shape and the lists' room stay for
    // the slot's next user.
    void Reset() {
        BodyRecord fresh;
        fresh.rigid = std::move(rigid);
        fresh.empty = std::move(empty);
        fresh.solids = std::move(solids);
        fresh.solids.clear();
        fresh.triggers = std::move(triggers);
        fresh.triggers.clear();
        // Room for the usual few from the start: slots change hands between bodies with and without triggers.
        if (fresh.solids.capacity() < kListRoom) fresh.solids.reserve(kListRoom);
        if (fresh.triggers.capacity() < kListRoom) fresh.triggers.reserve(kListRoom);
        *this = std::move(fresh);
    }
};

struct JointRecord {
    Handle<Joint> joint;
    bool inUse = false;
    std::unique_ptr<btTypedConstraint> constraint;
    std::int32_t bodyA = kNoRecord;
    std::int32_t bodyB = kNoRecord;
    // The last constraint taken out of the world, kept for the next one (its storage is reused).
    std::unique_ptr<btTypedConstraint> spare;

    // Back to an unused record; the spare constraint stays for the slot's next user.
    void Reset() {
        JointRecord fresh;
        fresh.spare = std::move(spare);
        *this = std::move(fresh);
    }
};

// Unused slots made ahead until `records` holds `count`, each with what a new record keeps for reuse (its
// lists' room); the free list gets room for every slot. Slots freed before are taken first (they keep Bullet
// objects to rebuild in), then the new ones, lowest first.
template <typename Record>
void ReserveSlots(std::vector<Record>& records, std::vector<std::uint32_t>& freed, std::size_t count) {
    if (records.size() >= count) return;
    records.reserve(count);
    freed.reserve(count);
    const std::size_t first = records.size();
    records.resize(count);
    std::vector<std::uint32_t> made;
    made.reserve(count - first);
    for (std::size_t i = count; i-- > first;) {
        records[i].Reset();
        made.push_back(static_cast<std::uint32_t>(i));
    }
    freed.insert(freed.begin(), made.begin(), made.end());
}

// A slot of `records` for a new record: a freed one reused, else one appended; it holds a fresh record in use
// (with what its last user left for reuse).
template <typename Record>
std::uint32_t TakeSlot(std::vector<Record>& records, std::vector<std::uint32_t>& freed) {
    std::uint32_t index;
    if (!freed.empty()) {
        index = freed.back();
        freed.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
    }
    records[index].Reset();
    records[index].inUse = true;
    return index;
}

// Empties slot `index` of `records` and keeps it for reuse.
template <typename Record>
void ReleaseSlot(std::vector<Record>& records, std::vector<std::uint32_t>& freed, std::uint32_t index) {
    records[index].Reset();
    freed.push_back(index);
}

// Two colliders, smaller id first.
struct PairKey {
    ObjectId a;
    ObjectId b;

    friend bool operator==(const PairKey&, const PairKey&) = default;
    friend bool operator<(const PairKey& x, const PairKey& y) {
        if (x.a.index != y.a.index) return x.a.index < y.a.index;
        if (x.a.generation != y.a.generation) return x.a.generation < y.a.generation;
        if (x.b.index != y.b.index) return x.b.index < y.b.index;
        return x.b.generation < y.b.generation;
    }
};

// One pair of colliders seen touching in a manifold after a step.
struct PairSighting {
    PairKey key;
    std::uint32_t order = 0;
    std::uint32_t colliderA = 0;  // the side of the manifold's first object
    std::uint32_t colliderB = 0;
    int manifold = 0;
    bool begins = false;
};

// A contact that began in the last step, waiting for delivery.
struct ContactEvent {
    bool trigger = false;
    Handle<Collider> a;
    Handle<Collider> b;
    Handle<RigidBody> bodyA;
    Handle<RigidBody> bodyB;
    Vector3 velocityA;
    Vector3 velocityB;
    int contactCount = 0;
    std::array<ContactPoint, 4> contacts{};  // seen from a
};

// Decides which Bullet objects may pair, from their packed filter words: the layer matrix, never two
// parts of one body, and only pairs that can give a contact (a dynamic body on one side, or a trigger
// against a kinematic body or a character mover).
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    static bool Wants(const btCollisionObject& a, const btCollisionObject& b, const LayerMatrix& layers);

private:
    const LayerMatrix& layers_;
};

struct PhysicsState {
    PhysicsState();
    ~PhysicsState();

    btDefaultCollisionConfiguration configuration;
    ReservingDispatcher dispatcher{&configuration};
    ReservingPairCache pairs;  // the broadphase's, handed to it (so it outlives it)
    btDbvtBroadphase broadphase{&pairs};
    ReservingSolver solver;
    ReservingWorld world{&dispatcher, &broadphase, &solver, &configuration};
    LayerMatrix layers;
    PairFilter filter{layers};
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    std::vector<ColliderRecord> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<BodyRecord> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<JointRecord> joints;
    std::vector<std::uint32_t> freeJoints;
    std::uint32_t nextSerial = 1;

    // Bodies in hierarchy depth order, for writing poses back parents first.
    std::vector<std::uint32_t> writeOrder;
    bool writeOrderDirty = true;
    // Static objects moved or added since the last step: awake for one step so that sleeping bodies meet them.
    std::vector<std::uint32_t> awakeStatics;

    std::vector<PairSighting> sightings;
    std::vector<PairKey> touching;  // pairs touching after the last step, sorted
    std::vector<PairKey> touchingNext;
    std::vector<PairSighting> began;
    std::vector<ContactEvent> events;
    std::vector<Handle<Behaviour>> receivers;
    // Query scratch: the broadphase's candidates, and hits as (serial, collider).
    std::vector<const btCollisionObject*> queryObjects;
    std::vector<std::pair<std::uint32_t, Collider*>> queryHits;
    // Scratch for a body joining or leaving: the colliders below it, the colliders it lets go.
    std::vector<Collider*> collidersBelow;
    std::vector<std::uint32_t> released;
    // The joints whose bodies' constraint lists have blocks waiting in Bullet's allocator.
    std::size_t constraintListRoom = 0;
    bool stepping = false;
    bool delivering = false;
};

}  // namespace engine
