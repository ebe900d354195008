/*
 * Moves a pooled dart in a straight line until its range is used up or it touches a chaser;
 * deactivating it hands it back to the director's pool.
 */
#include "stress_arena_dart.h"

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "stress_arena_chaser.h"
#include "stress_arena_director.h"
#include "stress_arena_layout.h"

namespace stress_arena {

void ArenaDart::Throw(const engine::Vector3& from, const engine::Vector3& direction) {
    direction_ = direction;
    flown_ = 0.0f;
    transform().SetPosition(from);
    gameObject().SetActive(true);
}

void ArenaDart::OnPhysicsStep() {
    const float step = kDartSpeed * context().time().deltaTime();
    flown_ += step;
    // Checked before the move, so the dart is put away rather than carried past 15 m.
    if (flown_ > kDartRange) {
        gameObject().SetActive(false);
        return;
    }
    transform().SetPosition(transform().position() + direction_ * step);
}

void ArenaDart::OnTriggerEnter(engine::Collider& other) {
    // If more overlaps are reported after a kill, the inactive dart ignores them, so one throw
    // kills one chaser.
    if (!gameObject().activeSelf()) return;
    ArenaChaser* chaser = other.gameObject().GetComponent<ArenaChaser>();
    ArenaDirector* director = director_.Get();
    if (!chaser || !director) return;
    gameObject().SetActive(false);
    director->Kill(*chaser);
}

}  // namespace stress_arena
