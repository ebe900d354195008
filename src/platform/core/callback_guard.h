#pragma once

#include <utility>

#include "platform/core/component.h"
#include "platform/core/object_registry.h"

namespace engine {

// Logs the exception being handled, naming the component and the callback it escaped from.
void ReportCallbackFailure(const Component* who, const char* where) noexcept;

// Runs `f`; an exception ends only this callback: it is logged and the frame loop goes on.
// `who` is named in the report only if it still lives: the callback may have destroyed it.
template <class F>
bool GuardedCall(const Component* who, const char* where, F&& f) noexcept {
    const ObjectId id = who ? who->id() : ObjectId{};
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        ReportCallbackFailure(id && ObjectRegistry::Resolve(id) ? who : nullptr, where);
        return false;
    }
}

}  // namespace engine
