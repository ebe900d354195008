/*
 * Hands routine work to the context's RoutineScheduler and builds repeating timers from tweens.
 * The scheduler is given this behaviour as owner on start, which is how StopAllCoroutines finds
 * its routines again.
 */
#include "framework/base_behaviour.h"

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/tween/sequence.h"
#include "platform/tween/value_tweens.h"

// Both parameters are taken by value, so the coroutine frame keeps them across the wait.
engine::Routine BaseBehaviour::DelayToInvoke(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds{delaySeconds};
    if (action) action();
}

engine::RoutineHandle BaseBehaviour::StartCoroutine(engine::Routine routine) {
    return context().Service<engine::RoutineScheduler>().Start(*this, std::move(routine));
}

void BaseBehaviour::StopCoroutine(engine::RoutineHandle handle) {
    context().Service<engine::RoutineScheduler>().Stop(handle);
}

void BaseBehaviour::StopAllCoroutines() { context().Service<engine::RoutineScheduler>().StopAll(*this); }

// The tweened value is of no use; only its step length matters. With 2 seconds and 3 loops,
// `action` runs at about 2, 4 and 6 seconds.
void BaseBehaviour::TweenForDelay(float delayedTimer, int loopTimes, std::function<void()> action) {
    // The counter lives in the tween's own setter, not in this behaviour, which the timer may outlive.
    engine::TweenValue(context(), 0.0f, 1.0f, delayedTimer, [counter = 0.0f](float value) mutable { counter = value; })
        .SetLoops(loopTimes)
        .OnStepComplete(std::move(action));
}

void BaseBehaviour::TweenForDelay(float delayedTimer, int& loopTimes) {
    engine::NewSequence(context())
        .AppendCallback([] { engine::Debug::Log("yeah"); })
        .SetDelay(delayedTimer)
        .SetLoops(loopTimes);
}
