#pragma once

#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace engine {

class Component;

// Callbacks raised by an engine component (a button's click, a joystick's move-start). A listener bound to an
// owner object is skipped once the owner is destroyed. Raising runs the listeners added so far, in order, each
// guarded; listeners added while raising run from the next time.
class ListenerList {
public:
    void Add(std::function<void()> listener) { listeners_.push_back({{}, std::move(listener)}); }
    void Add(Object& owner, std::function<void()> listener) {
        listeners_.push_back({Handle<Object>(&owner), std::move(listener)});
    }
    void Clear() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }

    // `raiser` names the component in log lines and stops the walk if a listener destroys it.
    void Raise(const Component& raiser, const char* what) const;

private:
    struct Listener {
        Handle<Object> owner;  // empty (no id) for a listener bound to no owner
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
