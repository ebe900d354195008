#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event_listener.h"
#include "framework/singleton_manager.h"

// Lets behaviours that do not know each other react to game events by name (EventCode).
class EventCenter : public SingletonManager<EventCenter> {
public:
    // Appends `action` to the listeners of `name`, making the entry if there is none.
    void AddEventListener(std::string_view name, const EventListener& action);
    // Calls the listeners of `name` in the order added, synchronously. A name never added does nothing.
    // Listeners added or removed by a listener take effect from the next trigger. A listener that throws is
    // logged; the rest still run and the trigger returns normally.
    void EventTrigger(std::string_view name);
    // Takes out the last listener equal to `action`; the entry stays, perhaps with an empty list.
    void RemoveListener(std::string_view name, const EventListener& action);

    // Number of listeners under `name` (0 for a name never added).
    std::size_t ListenerCount(std::string_view name) const;

private:
    std::map<std::string, std::vector<EventListener>, std::less<>> eventDic;
};
