#pragma once

#include "framework/base_behaviour.h"
#include "framework/game_types.h"
#include "platform/math/vector3.h"
#include "platform/routine/routine.h"

// Spins a pickup or a dart's model about one of its own axes, in real time, so slow motion does not slow it;
// it also carries a bobbing routine that nothing starts on its own.
class BaseRotation : public BaseBehaviour {
public:
    DirectionEnum direction = DirectionEnum::Y;
    // While true the spin is paused; clearing it resumes at the same speed.
    bool stop = false;
    // Degrees per second of unscaled time, applied on each physics step.
    float speed = 100.0f;
    // The spin axis in the object's own axes, from `direction` at start.
    engine::Vector3 vDir = engine::Vector3::up;
    // How far one bob rises.
    float offest = 0.2f;
    // The world height at start, to which each bob returns.
    float posY = 0.0f;

    // The axis of a direction: X (-1, 0, 0), Y (0, 1, 0), Z (0, 0, 1).
    static engine::Vector3 Axis(DirectionEnum direction);

    // Rises by `offest` over 0.9 s (out-cubic), falls back to `posY` over 0.9 s (in-cubic), for ever; a routine
    // for the caller to start on this behaviour.
    engine::Routine MoneyMove();

protected:
    void OnStart() override;
    void OnPhysicsStep() override;
};
