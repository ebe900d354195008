#pragma once

#include "framework/game_types.h"
#include "player/dart.h"

// An enemy's dart: it lives for a limited flight time, hurts the player on contact, is knocked back by the
// player's dart and ends at a wall. Enemies themselves it passes by unharmed.
class Dart_Enemy : public Dart {
public:
    static constexpr float kKnockBackForce = 15.0f;

    // Set on the template.
    float maxDurationTime = 3.0f;  // seconds of real time in flight
    float durationTime = 0.0f;     // real time flown since the last throw
    PropType propType = PropType::EnmeyDart;  // the hit particle shown when the player's dart strikes it

    // Each throw flies for the whole flight time, so a dart handed out again by its pool does too.
    void Shoot(const engine::Vector3& direction, float force) override;

protected:
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
};
