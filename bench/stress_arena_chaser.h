#pragma once

#include "platform/anim/animator.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/nav/path_agent.h"

namespace stress_arena {

class ArenaDirector;

// A chaser: checks its distance to the player every frame and dies within 1.2 m of it, sends its path agent
// toward the player every 0.25 s, and runs or stands as its agent moves.
class ArenaChaser final : public engine::Behaviour {
public:
    // `firstPlan`: seconds until the first plan (the first wave is staggered over one re-plan period).
    void Setup(ArenaDirector& director, float firstPlan);
    // Back on the ring at `spot` after a death, planning at once.
    void Respawn(const engine::Vector3& spot);
    // The chaser's capsule centre.
    engine::Vector3 centre() const;

protected:
    void OnFrame() override;

private:
    void Plan();

    engine::Handle<ArenaDirector> director_;
    engine::Handle<engine::PathAgent> agent_;
    engine::Handle<engine::Animator> animator_;
    float untilPlan_ = 0.0f;
    bool running_ = false;
};

}  // namespace stress_arena
