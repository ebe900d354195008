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
    const std::vector<EventListener> listeners = it->second;
    // A listener that fails is logged and the others still hear the event; the sender goes on.
    for (const EventListener& listener : listeners) {
        const engine::Object* target = listener.Target();
        if (!target) continue;
        engine::GuardedCall(dynamic_cast<const engine::Component*>(target), "event listener",
                            [&] { listener.Invoke(); });
    }
}

void EventCenter::RemoveListener(std::string_view name, const EventListener& action) {
    auto it = eventDic.find(name);
    if (it == eventDic.end()) return;
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), action);
    if (last != list.rend()) list.erase(std::next(last).base());
}

std::size_t EventCenter::ListenerCount(std::string_view name) const {
    auto it = eventDic.find(name);
    return it == eventDic.end() ? 0 : it->second.size();
}
