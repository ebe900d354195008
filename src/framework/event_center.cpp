/*
 * Keeps a list of listeners per event name and calls them from a copy, so that a listener may add,
 * remove or trigger while the event is being sent. The number of triggers under way selects the
 * copy to use, and the two reserve methods make room beforehand.
 */
#include "framework/event_center.h"

#include <algorithm>

#include "platform/core/callback_guard.h"
#include "platform/core/component.h"

void EventCenter::AddEventListener(std::string_view name, const EventListener& action) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) it = eventDic.emplace(std::string(name), std::vector<EventListener>{}).first;
    it->second.push_back(action);
}

void EventCenter::EventTrigger(std::string_view name) {
    auto it = eventDic.find(name);
    if (it == eventDic.end() || it->second.empty()) return;
    // The list as it stands now: listeners may change it while they run.
    if (copies_.size() <= triggering_) copies_.emplace_back();
    // This reference must survive nested triggers, which may append to copies_.
    std::vector<EventListener>& listeners = copies_[triggering_];
    listeners.assign(it->second.begin(), it->second.end());
    // Raised before any listener runs: the outer trigger walks copies_[0], and one sent from
    // inside a listener takes copies_[1].
    ++triggering_;
    // A listener that fails is logged and the others still hear the event; the sender goes on.
    for (const EventListener& listener : listeners) {
        const engine::Object* target = listener.Target();
        // The target may have been destroyed since it was added, even by an earlier listener in
        // this loop.
        if (!target) continue;
        engine::GuardedCall(dynamic_cast<const engine::Component*>(target), "event listener",
                            [&] { listener.Invoke(); });
    }
    --triggering_;
    // Empties the copy but keeps its capacity for the next trigger.
    listeners.clear();
}

void EventCenter::ReserveListeners(std::string_view name, std::size_t more) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) it = eventDic.emplace(std::string(name), std::vector<EventListener>{}).first;
    std::vector<EventListener>& list = it->second;
    if (list.capacity() < list.size() + more) list.reserve(list.size() + more);
}

void EventCenter::ReserveTriggerRoom() {
    std::size_t longest = 0;
    // Capacity, not size, counts here, as a list can grow that far without allocating.
    for (const auto& [name, list] : eventDic) longest = std::max(longest, list.capacity());
    if (copies_.empty()) copies_.emplace_back();
    if (copies_.front().capacity() < longest) copies_.front().reserve(longest);
}

void EventCenter::RemoveListener(std::string_view name, const EventListener& action) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) return;
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), action);
    // Turns the reverse iterator into a forward one to the same element. In [A, B, A], removing A
    // erases index 2 and leaves [A, B].
    if (last != list.rend()) list.erase(std::next(last).base());
}

std::size_t EventCenter::ListenerCount(std::string_view name) const {
    auto it = eventDic.find(name);
    return it == eventDic.end() ? 0 : it->second.size();
}
