#pragma once

#include <utility>

namespace engine {

class Component;

// Logs the exception being handled, naming the component and the callback it escaped from.
void ReportCallbackFailure(const Component* who, const char* where) noexcept;

// Runs `f`; an exception ends only this callback: it is logged and the frame loop goes on.
template <class F>
bool GuardedCall(const Component* who, const char* where, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportCallbackFailure(who, where);
        return false;
    }
}

}  // namespace engine
