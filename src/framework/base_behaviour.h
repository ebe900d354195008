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

    // A repeating timer on scaled time: `action` runs every `delayedTimer` seconds, `loopTimes` times
    // (0 counts as once, a negative count repeats without end). The timer belongs to no object: it outlives
    // this behaviour and cannot be stopped on its own, so `action` must not rely on the behaviour living.
    void TweenForDelay(float delayedTimer, int loopTimes, std::function<void()> action);
    // Test form: logs "yeah" after `delayedTimer` seconds, `loopTimes` times (read once), one per frame.
    void TweenForDelay(float delayedTimer, int& loopTimes);

    // Starts a routine on this behaviour; it stops when this object leaves the active hierarchy.
    engine::RoutineHandle StartCoroutine(engine::Routine routine);
    void StopCoroutine(engine::RoutineHandle handle);
    void StopAllCoroutines();

protected:
    using Behaviour::Behaviour;
};
