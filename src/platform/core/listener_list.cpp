/*
 * Runs callbacks in place and holds back changes to the list until the outermost raise has ended.
 * While raising_ is above zero, Push and Clear only record what was asked, and Settle applies it.
 */
#include "platform/core/listener_list.h"

#include "platform/core/callback_guard.h"
#include "platform/core/component.h"

namespace engine {

void ListenerList::Push(Listener listener) {
    if (raising_ > 0)
        added_.push_back(std::move(listener));
    else
        listeners_.push_back(std::move(listener));
}

void ListenerList::Clear() {
    added_.clear();
    if (raising_ > 0)
        clearedWhileRaising_ = true;
    else
        listeners_.clear();
}

void ListenerList::Raise(const Component& raiser, const char* what) const {
    const Handle<Object> self(const_cast<Component*>(&raiser));
    const std::size_t count = listeners_.size();
    ++raising_;
    for (std::size_t i = 0; i < count; ++i) {
        if (!self) return;  // a listener destroyed the component that raised the event, and this list with it
        // This reference stays good during the call because Push sends new listeners to added_
        // while a raise is under way.
        const Listener& l = listeners_[i];
        if (l.owner.id() && !l.owner) continue;  // its owner was destroyed
        GuardedCall(&raiser, what, l.call);
    }
    if (!self) return;
    --raising_;
    Settle();
}

void ListenerList::Settle() const {
    if (raising_ > 0) return;
    // The clear goes first so that listeners added after it survive; Clear itself dropped those
    // added before it.
    if (clearedWhileRaising_) listeners_.clear();
    clearedWhileRaising_ = false;
    for (Listener& l : added_) listeners_.push_back(std::move(l));
    added_.clear();
}

}  // namespace engine
