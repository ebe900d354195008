/*
 * Drives the arena from a clock that adds up frame time: each frame fires the dart, crate and
 * money events that have fallen due, then puts away debris whose time is over. Deaths and crate
 * breaks take the same path: debris comes from a pool, its bodies join the live count and an
 * explosion pushes them apart. Setup has to come before the first frame, since the event times
 * stand at zero until then.
 */
#include "stress_arena_director.h"

#include <cmath>
#include <cstdio>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "stress_arena_bodies.h"
#include "stress_arena_chaser.h"
#include "stress_arena_dart.h"
#include "stress_arena_layout.h"

namespace stress_arena {

namespace {

// Added for a death in Kill and taken off again through ExpireDebris; the two must use the same
// number or the live count drifts.
constexpr int kDeathBodies = 12;

float Flat(const engine::Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

// The clock starts at zero, so each kind of event first comes one period in. The reserved buffers
// spare Explode allocations up to 512 entries.
void ArenaDirector::Setup(engine::Transform& player, std::vector<engine::Vector3> fixedCrates,
                          std::vector<engine::Handle<engine::GameObject>> breakables, engine::Text& money) {
    player_ = player;
    fixedCrates_ = std::move(fixedCrates);
    breakables_ = std::move(breakables);
    money_ = money;
    nextDart_ = kDartSeconds;
    nextBreak_ = kBreakSeconds;
    nextMoney_ = kMoneySeconds;
    overlaps_.reserve(512);
    pushed_.reserve(512);
}

void ArenaDirector::AddChaser(ArenaChaser& chaser) { chasers_.emplace_back(chaser); }

engine::Vector3 ArenaDirector::playerPosition() const {
    const engine::Transform* player = player_.Get();
    return player ? player->position() : engine::Vector3::zero;
}

engine::Vector3 ArenaDirector::RingSpot() {
    const float angle = context().random().Range(0.0f, 6.2831853f);
    return {kSpawnRing * std::cos(angle), 0.0f, kSpawnRing * std::sin(angle)};
}

// Position and centre are read before Respawn moves the chaser, and the debris is placed before
// Explode looks for bodies to push. Debris already lying within 3 m is pushed as well.
void ArenaDirector::Kill(ArenaChaser& chaser) {
    ++counts_.deaths;
    const engine::Vector3 feet = chaser.transform().position();
    const engine::Vector3 centre = chaser.centre();
    TakeDebris(deaths_, true, feet, chaser.transform().rotation());
    counts_.liveDebrisBodies += kDeathBodies;
    Explode(centre);
    chaser.Respawn(RingSpot());
}

void ArenaDirector::OnFrame() {
    now_ += context().time().deltaTime();
    // Adding the period to the due time, not to the current time, keeps the average rate from
    // slipping; a frame longer than a period fires several times. At 1/60 s a frame, a dart falls
    // due about every 30 frames.
    while (now_ >= nextDart_) {
        nextDart_ += kDartSeconds;
        ThrowDart();
    }
    while (now_ >= nextBreak_) {
        nextBreak_ += kBreakSeconds;
        BreakOldestCrate();
    }
    while (now_ >= nextMoney_) {
        nextMoney_ += kMoneySeconds;
        moneyValue_ += 7;
        if (engine::Text* money = money_.Get()) {
            char text[24];
            std::snprintf(text, sizeof text, "%ld", moneyValue_);
            money->text = text;
        }
    }
    ExpireDebris(deaths_, kDeathBodies);
    ExpireDebris(pieces_, kPiecesPerCrate);
}

void ArenaDirector::ThrowDart() {
    const engine::Vector3 from = playerPosition() + engine::Vector3{0, kCharacterHeight * 0.5f, 0};
    ArenaChaser* nearest = nullptr;
    float best = 0.0f;
    for (const auto& handle : chasers_) {
        ArenaChaser* chaser = handle.Get();
        if (!chaser || !chaser->gameObject().activeInHierarchy()) continue;
        const float d = (chaser->centre() - from).SqrMagnitude();
        if (!nearest || d < best) {
            nearest = chaser;
            best = d;
        }
    }
    if (!nearest) return;
    engine::Vector3 direction = nearest->centre() - from;
    // Under 1 mm there is no usable direction to normalise, so this turn passes without a dart.
    if (direction.SqrMagnitude() < 1e-6f) return;
    direction = direction.Normalized();

    ArenaDart* dart = nullptr;
    for (const auto& handle : darts_)
        if (ArenaDart* d = handle.Get(); d && !d->gameObject().activeSelf()) {
            dart = d;
            break;
        }
    if (!dart) {
        // A new dart for the pool: a kinematic trigger sphere that senses chasers only.
        engine::GameObject& object = context().CreateObject("Dart");
        object.SetActive(false);
        object.SetLayer(kDartLayer);
        object.AddComponent<engine::SphereCollider>(kDartRadius).SetTrigger(true);
        object.AddComponent<engine::RigidBody>(0.1f).SetKinematic(true);
        dart = &object.AddComponent<ArenaDart>();
        dart->Setup(*this);
        darts_.emplace_back(*dart);
    }
    ++counts_.darts;
    // Starts 0.4 m from the player's axis, the two radii added, so the dart's sphere just touches
    // the player's side.
    dart->Throw(from + direction * (kPlayerRadius + kDartRadius), direction);
}

// Height is ignored. Crates keep 2 m clear each way along x and z, the player's path a band from
// 6.5 to 9.5 m from the origin, the spawn ring one from 15 to 17 m, and chasers a circle of 1.5 m.
// A spot 10 m out passes both bands and is then judged by the chasers.
bool ArenaDirector::IsFree(const engine::Vector3& spot) const {
    const auto near = [&spot](const engine::Vector3& crate) {
        return std::fabs(spot.x - crate.x) <= 2.0f && std::fabs(spot.z - crate.z) <= 2.0f;
    };
    for (const engine::Vector3& crate : fixedCrates_)
        if (near(crate)) return false;
    for (const auto& handle : breakables_)
        if (const engine::GameObject* crate = handle.Get(); crate && near(crate->transform().position())) return false;
    const float radius = Flat(spot);
    if (std::fabs(radius - kPlayerCircle) < 1.5f || std::fabs(radius - kSpawnRing) < 1.0f) return false;
    for (const auto& handle : chasers_) {
        const ArenaChaser* chaser = handle.Get();
        if (!chaser) continue;
        engine::Vector3 apart = chaser->transform().position() - spot;
        apart.y = 0.0f;
        if (apart.SqrMagnitude() < 1.5f * 1.5f) return false;
    }
    return true;
}

engine::Vector3 ArenaDirector::FreeSpot() {
    engine::Random& random = context().random();
    engine::Vector3 spot;
    // Free spots are plentiful; after many misses in a row the last draw is taken as it is.
    for (int attempt = 0; attempt < 200; ++attempt) {
        spot = {random.Range(-18.0f, 18.0f), 0.5f, random.Range(-18.0f, 18.0f)};
        if (IsFree(spot)) break;
    }
    return spot;
}

// Takes the crates in turn; an entry whose object is gone just uses up its turn. With 12 crates
// and 0.2 s between breaks, the same crate comes round every 2.4 s.
void ArenaDirector::BreakOldestCrate() {
    if (breakables_.empty()) return;
    engine::GameObject* crate = breakables_[oldest_].Get();
    oldest_ = (oldest_ + 1) % breakables_.size();
    if (!crate) return;
    ++counts_.breaks;
    const engine::Vector3 centre = crate->transform().position();
    // Steps back to the index just broken; adding the size first keeps the unsigned value from
    // wrapping, so 0 gives (0 + 12 - 1) % 12 = 11. The crate is moved away before its pieces
    // appear in its place.
    PlaceBreakable((oldest_ + breakables_.size() - 1) % breakables_.size());
    TakeDebris(pieces_, false, centre, engine::Quaternion::identity);
    counts_.liveDebrisBodies += kPiecesPerCrate;
    Explode(centre);
}

void ArenaDirector::PlaceBreakable(std::size_t index) {
    if (index >= breakables_.size()) return;
    engine::GameObject* crate = breakables_[index].Get();
    if (!crate) return;
    // Out of the way first, so that the spot it leaves counts as free.
    crate->transform().SetPosition({0.0f, -50.0f, 0.0f});
    crate->transform().SetPosition(FreeSpot());
}

// `death` picks both the builder and the reset, so it must match `pool`. A new entry goes in as
// not in use and then gets the same reset and placing as a reused one.
engine::GameObject& ArenaDirector::TakeDebris(std::vector<Debris>& pool, bool death, const engine::Vector3& at,
                                              const engine::Quaternion& rotation) {
    Debris* entry = nullptr;
    for (Debris& d : pool)
        if (!d.inUse && d.root.Get()) {
            entry = &d;
            break;
        }
    if (!entry) {
        engine::GameObject& made = death ? BuildDeath(context()) : BuildPieces(context());
        pool.push_back({made, 0.0, false});
        entry = &pool.back();
    }
    engine::GameObject& root = *entry->root.Get();
    if (death)
        ResetDeath(root);
    else
        ResetPieces(root);
    root.transform().SetPositionAndRotation(at, rotation);
    entry->inUse = true;
    entry->removeAt = now_ + kDebrisSeconds;
    root.SetActive(true);
    return root;
}

void ArenaDirector::Explode(const engine::Vector3& centre) {
    // Every body within the radius gets a force of 300 for one physics step, less with distance.
    overlaps_.clear();
    engine::PhysicsWorld::Of(context()).OverlapSphere(centre, kExplosionRadius, overlaps_, 1u << kDebrisLayer,
                                                      engine::QueryTriggers::Ignore);
    pushed_.clear();
    for (engine::Collider* collider : overlaps_) {
        engine::RigidBody* body = collider->attachedRigidBody();
        if (!body || body->isKinematic()) continue;
        bool seen = false;
        // A body with several colliders can turn up once for each; the list lets it be pushed a
        // single time.
        for (const auto& p : pushed_) seen = seen || p.Get() == body;
        if (seen) continue;
        pushed_.emplace_back(*body);
        body->AddExplosionForce(kExplosionForce, centre, kExplosionRadius);
    }
}

// The count drops even if the object is gone, matching what was added when the entry was taken.
// The entry stays in the pool, to be reused if its object still exists.
void ArenaDirector::ExpireDebris(std::vector<Debris>& pool, int bodiesEach) {
    for (Debris& d : pool) {
        if (!d.inUse || now_ < d.removeAt) continue;
        d.inUse = false;
        counts_.liveDebrisBodies -= bodiesEach;
        if (engine::GameObject* root = d.root.Get()) root->SetActive(false);
    }
}

}  // namespace stress_arena
