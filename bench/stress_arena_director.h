#pragma once

#include <array>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/ui/text.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace stress_arena {

class ArenaChaser;
class ArenaDart;

// What the arena did, for a reader to check that the scene did its work.
struct ArenaCounts {
    long deaths = 0;
    long breaks = 0;
    long darts = 0;
    int liveDebrisBodies = 0;  // ragdoll parts and crate pieces now in play
};

// Runs the arena's clock: the player's darts every 0.5 s, a crate breaking every 0.2 s, the money text every
// 0.1 s, and the removal of deaths and pieces 3 s after they fell. Chasers and darts call Kill. Deaths and
// pieces come from pools that grow while the arena warms up.
class ArenaDirector final : public engine::Behaviour {
public:
    void Setup(engine::Transform& player, std::vector<engine::Vector3> fixedCrates,
               std::vector<engine::Handle<engine::GameObject>> breakables, engine::Text& money);
    void AddChaser(ArenaChaser& chaser);
    // Moves breakable `index` to a random free spot.
    void PlaceBreakable(std::size_t index);

    engine::Vector3 playerPosition() const;
    // The chaser dies where it stands: two ragdoll halves pushed apart there, and it comes back on the ring.
    void Kill(ArenaChaser& chaser);
    // A spot on the spawn ring for a chaser, at a random angle.
    engine::Vector3 RingSpot();

    const ArenaCounts& counts() const { return counts_; }

protected:
    void OnFrame() override;

private:
    struct Debris {
        engine::Handle<engine::GameObject> root;
        double removeAt = 0.0;
        bool inUse = false;
    };

    void ThrowDart();
    void BreakOldestCrate();
    engine::Vector3 FreeSpot();
    bool IsFree(const engine::Vector3& spot) const;
    // A free entry of `pool` (a new one when all are in use), shown at `at` until 3 s from now.
    engine::GameObject& TakeDebris(std::vector<Debris>& pool, bool death, const engine::Vector3& at,
                                   const engine::Quaternion& rotation);
    void Explode(const engine::Vector3& centre);
    void ExpireDebris(std::vector<Debris>& pool, int bodiesEach);

    engine::Handle<engine::Transform> player_;
    engine::Handle<engine::Text> money_;
    std::vector<engine::Handle<ArenaChaser>> chasers_;
    std::vector<engine::Handle<ArenaDart>> darts_;
    std::vector<engine::Vector3> fixedCrates_;
    std::vector<engine::Handle<engine::GameObject>> breakables_;  // oldest first from `oldest_`
    std::size_t oldest_ = 0;
    std::vector<Debris> deaths_;
    std::vector<Debris> pieces_;
    std::vector<engine::Collider*> overlaps_;
    std::vector<engine::Handle<engine::Behaviour>> pushed_;
    double now_ = 0.0;
    double nextDart_ = 0.0;
    double nextBreak_ = 0.0;
    double nextMoney_ = 0.0;
    long moneyValue_ = 0;
    ArenaCounts counts_;
};

}  // namespace stress_arena
