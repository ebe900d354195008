/*
 * Drives one chaser frame by frame: within catching distance it hands itself to the director,
 * otherwise it steers its path agent to the player's position at intervals and switches its
 * animator between idle and run. Setup comes first, once the agent and animator are on the object,
 * as OnFrame does nothing without a director. Respawn restarts the same object elsewhere.
 */
#include "stress_arena_chaser.h"

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "stress_arena_director.h"
#include "stress_arena_layout.h"

namespace stress_arena {

void ArenaChaser::Setup(ArenaDirector& director, float firstPlan) {
    director_ = director;
    agent_ = gameObject().GetComponent<engine::PathAgent>();
    animator_ = gameObject().GetComponent<engine::Animator>();
    untilPlan_ = firstPlan;
}

void ArenaChaser::Respawn(const engine::Vector3& spot) {
    engine::GameObject& self = gameObject();
    self.SetActive(false);
    transform().SetPosition(spot);
    self.SetActive(true);
    if (engine::Animator* animator = animator_.Get()) animator->SetBool("Run", false);
    // Matches the bool just cleared, since OnFrame writes to the animator only when this value
    // changes.
    running_ = false;
    untilPlan_ = 0.0f;
    Plan();
}

engine::Vector3 ArenaChaser::centre() const { return transform().position() + engine::Vector3{0, kCharacterHeight * 0.5f, 0}; }

void ArenaChaser::OnFrame() {
    ArenaDirector* director = director_.Get();
    if (!director) return;
    const engine::Vector3 player = director->playerPosition();
    engine::Vector3 apart = player - transform().position();
    apart.y = 0.0f;
    if (apart.SqrMagnitude() < kCatchDistance * kCatchDistance) {
        director->Kill(*this);
        return;
    }
    untilPlan_ -= context().time().deltaTime();
    if (untilPlan_ <= 0.0f) Plan();
    if (engine::PathAgent* agent = agent_.Get()) {
        // Compared squared: 0.04 stands for a speed of 0.2 m/s.
        const bool running = agent->velocity().SqrMagnitude() > 0.04f;
        if (running != running_)
            if (engine::Animator* animator = animator_.Get()) animator->SetBool("Run", running);
        running_ = running;
    }
}

void ArenaChaser::Plan() {
    untilPlan_ += kReplanSeconds;
    // Adding the interval carries the overshoot over, so plans keep their average pace; after a
    // frame so long that the sum is still not positive, the count starts afresh.
    if (untilPlan_ <= 0.0f) untilPlan_ = kReplanSeconds;
    ArenaDirector* director = director_.Get();
    engine::PathAgent* agent = agent_.Get();
    if (director && agent) agent->SetDestination(director->playerPosition());
}

}  // namespace stress_arena
