#pragma once

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/routine/routine.h"
#include "platform/routine/routine_scheduler.h"

// The common base of the game's managers, panels and singletons: timed routines started on itself
// and the delay helpers.
class BaseBehaviour : public engine::Behaviour {
public:
    // A routine that waits `delaySeconds` of scaled time, then calls `action` once (if set).
    // Nothing runs until a caller starts it on a behaviour of its choice.
    static engine::Routine DelayToInvoke(std::function<void()> action, float delaySeconds);

    // Starts a routine on this behaviour; it stops when this object leaves the active hierarchy.
    engine::RoutineHandle StartCoroutine(engine::Routine routine);
    void StopCoroutine(engine::RoutineHandle handle);
    void StopAllCoroutines();

protected:
    using Behaviour::Behaviour;
};
