#pragma once

#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {

class Component;

// Callbacks raised by an engine component (a button's click, a joystick's move-start). A listener bound to an
// owner object is skipped once the owner is destroyed. Raising runs the listeners added so far, in order, each
// guarded; listeners added while raising run from the next time, and a clear while raising takes effect once
// the raise is over. Raising copies nothing, so it allocates nothing.
class ListenerList {
public:
    void Add(std::function<void()> listener) { Push({{}, std::move(listener)}); }
    void Add(Object& owner, std::function<void()> listener) {
        Push({Handle<Object>(&owner), std::move(listener)});
    }
    void Clear();
    // The listeners the next raise runs.
    std::size_t size() const { return (clearedWhileRaising_ ? 0 : listeners_.size()) + added_.size(); }

    // `raiser` names the component in log lines and stops the walk if a listener destroys it.
    void Raise(const Component& raiser, const char* what) const;

private:
    struct Listener {
        Handle<Object> owner;  // empty (no id) for a listener bound to no owner
        std::function<void()> call;
    };
    void Push(Listener listener);
    // After the outermost raise: the clear and the additions made while raising.
    void Settle() const;

    // Left alone while raising: the walk reads it in place.
    mutable std::vector<Listener> listeners_;
    mutable std::vector<Listener> added_;  // added while raising
    mutable int raising_ = 0;              // raises under way (a listener may raise the list again)
    mutable bool clearedWhileRaising_ = false;
};

}  // namespace engine
