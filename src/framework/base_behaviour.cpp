#include "framework/base_behaviour.h"

#include "platform/core/engine_context.h"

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
