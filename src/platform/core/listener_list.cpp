#include "platform/core/listener_list.h"

#include "platform/core/callback_guard.h"
#include "platform/core/component.h"

namespace engine {

void ListenerList::Raise(const Component& raiser, const char* what) const {
    const std::vector<Listener> listeners = listeners_;
    const Handle<Object> self(const_cast<Component*>(&raiser));
    for (const Listener& l : listeners) {
        if (!self) return;                       // a listener destroyed the component that raised the event
        if (l.owner.id() && !l.owner) continue;  // its owner was destroyed
        GuardedCall(&raiser, what, l.call);
    }
}

}  // namespace engine
