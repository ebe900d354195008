#pragma once

#include <memory>

#include "platform/core/engine_context.h"
#include "stress_arena_director.h"

namespace stress_arena {

// The figures of a run of the arena.
struct ArenaRun {
    double medianMs = 0.0;
    double p99Ms = 0.0;
    double maxMs = 0.0;
    double physicsMsPerFrame = 0.0;  // the Simulation phase (sync, Bullet's step, write-back, contacts)
    double averageDynamicBodies = 0.0;
    double averageBodies = 0.0;  // every rigid body in the world, the chasers' and darts' kinematic ones too
    double deathsPerSecond = 0.0;
    double breaksPerSecond = 0.0;
    double dartsPerSecond = 0.0;
    int fewestChasers = 0;
    double allocationsPerFrame = 0.0;
    double peakResidentMb = 0.0;
};

// The engine-level stress arena: a 40 x 40 m walled ground with 24 fixed crates and a navigation mesh over it,
// the player walking a circle, 50 chasers after it that die into ragdoll halves, darts, 12 breakable crates
// breaking into pieces, 30 tweened coins and a UI canvas laid out but not drawn. Seeded; fixed frames.
class StressArena {
public:
    StressArena();

    // One frame of 1/60 s.
    void Frame();
    // Warms up for `warmup` frames, then measures `frames` frames.
    ArenaRun Run(int warmup, int frames);

    engine::EngineContext& context() { return context_; }
    const ArenaCounts& counts() const;
    int liveChasers() const;
    // Seconds spent in physics steps so far.
    double physicsSeconds() const { return physicsSeconds_; }

private:
    void BuildWorld();
    void BuildPlayer();
    void BuildChasers();
    void BuildBreakables();
    void BuildCoins();
    void BuildCanvas();

    engine::EngineContext context_;
    engine::Handle<ArenaDirector> director_;
    engine::Handle<engine::Transform> player_;
    std::vector<engine::Vector3> fixedCrates_;
    std::vector<engine::Handle<engine::GameObject>> chasers_;
    std::vector<engine::Handle<engine::GameObject>> breakables_;
    double physicsSeconds_ = 0.0;
    double stepStarted_ = 0.0;
};

}  // namespace stress_arena
