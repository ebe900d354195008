/*
 * Passes control between routines and leaves each wait with the scheduler. Awaiting a nested
 * routine makes it the task's leaf and jumps into it; at its end the final awaiter makes the
 * parent the leaf again and jumps back. A timed wait only records its terms in the task, and the
 * leaf stays suspended until they are met.
 */
#include "platform/routine/routine.h"

#include "platform/routine/routine_scheduler.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // Back to the awaiting routine, which becomes the one to resume.
        if (p.task) p.task->leaf = CoHandle::from_address(p.continuation.address());
        return p.continuation;
    }
    // A root has no routine to go back to: the no-op handle returns control to the code that
    // resumed it.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(CoHandle parent) noexcept {
    promise_type& p = child.promise();
    p.task = parent.promise().task;
    p.continuation = parent;
    if (p.task) p.task->leaf = child;
    return child;
}

void WaitForSeconds::await_suspend(Routine::CoHandle h) const noexcept {
    if (RoutineTask* t = h.promise().task) t->scheduler->SetWait(*t, RoutineWait::ScaledSeconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::CoHandle h) const noexcept {
    if (RoutineTask* t = h.promise().task) t->scheduler->SetWait(*t, RoutineWait::UnscaledSeconds, seconds);
}

void NextFrame::await_suspend(Routine::CoHandle h) const noexcept {
    if (RoutineTask* t = h.promise().task) t->scheduler->SetWait(*t, RoutineWait::Frame, 0.0);
}

void WaitUntil::await_suspend(Routine::CoHandle h) noexcept {
    if (RoutineTask* t = h.promise().task) t->scheduler->SetWait(*t, RoutineWait::Until, 0.0, std::move(condition));
}

}  // namespace engine
