/*
 * Steers the player along the circle by turning its offset from the origin into a heading each
 * frame, then moves through the mover and faces the same way.
 */
#include "stress_arena_player.h"

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "stress_arena_layout.h"

namespace stress_arena {

void ArenaPlayer::OnCreate() { mover_ = gameObject().GetComponent<engine::CharacterMover>(); }

void ArenaPlayer::OnFrame() {
    engine::CharacterMover* mover = mover_.Get();
    if (!mover) return;
    engine::Vector3 at = transform().position();
    at.y = 0.0f;
    const float radius = at.Magnitude();
    // At the centre there is no outward direction, and the division below would have nothing to
    // divide by.
    if (radius < 1e-4f) return;
    const engine::Vector3 outward = at / radius;
    const engine::Vector3 tangent{-outward.z, 0.0f, outward.x};
    // One metre off the circle pulls back at one metre per second.
    const engine::Vector3 heading = (tangent + outward * (kPlayerCircle - radius)).Normalized();
    // The heading has unit length, so the pull bends the path without changing the speed asked
    // for.
    const engine::Vector3 motion = heading * (kPlayerSpeed * context().time().deltaTime());
    mover->Move(motion);
    transform().SetRotation(engine::Quaternion::LookRotation(heading));
}

}  // namespace stress_arena
