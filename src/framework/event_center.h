#pragma once

#include <deque>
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
    // Room under `name` for `more` listeners beyond those it has, so that they join without allocating.
    void ReserveListeners(std::string_view name, std::size_t more);
    // Room in a trigger's copy of the listeners for the longest list's room, so that triggers allocate nothing
    // (a trigger from inside a listener keeps the room its copy once took). Never shrinks.
    void ReserveTriggerRoom();

private:
    std::map<std::string, std::vector<EventListener>, std::less<>> eventDic;
    // The copies that triggers walk, one per trigger under way (a listener may trigger again); each keeps its
    // room. A deque, so that a nested trigger's new copy leaves the outer ones where they are.
    std::deque<std::vector<EventListener>> copies_;
    std::size_t triggering_ = 0;
};
