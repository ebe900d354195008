#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routine/routine_frame_store.h"

namespace engine {

struct RoutineTask;

// A timed routine: a C++20 coroutine that waits across frames. Made by calling a coroutine function
// (nothing runs yet); started on a behaviour with RoutineScheduler::Start (or StartRoutine), which runs it
// at once up to its first wait. It may co_await the waits below or another Routine (run nested).
class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineTask* task = nullptr;           // the scheduler's record of the running routine
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Frames are kept for the next routine of their size (routine_frame_store.h).
        static void* operator new(std::size_t size) { return RoutineFrameStore::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrameStore::Free(frame, size); }
    };

    // Runs a nested routine inside the awaiting one; an exception in it continues in the awaiting one.
    struct NestedAwaiter {
        CoHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }
    // Hands the coroutine frame over to the scheduler.
    CoHandle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(CoHandle handle) : handle_(handle) {}
    CoHandle handle_;
};

// Waits for this many seconds of scaled time (slow motion stretches it); at least one frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits for this many seconds of unscaled (real) time; at least one frame.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the condition holds, checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
