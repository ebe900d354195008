/*
 * Keeps listeners in the order they were added, each under a token from a rising counter, and
 * calls them with the flag's value. A removed token is not handed out again, so removing it twice
 * does nothing.
 */
#include "data/sound/switch_event.h"

#include <algorithm>

SwitchEvent::Token SwitchEvent::Add(Listener listener) {
    const Token token = next_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void SwitchEvent::Remove(Token token) {
    std::erase_if(listeners_, [&](const auto& entry) { return entry.first == token; });
}

void SwitchEvent::Raise(bool value) {
    // Calling from a copy keeps the loop valid when a listener changes the list; one removed
    // during the raise is still called this time.
    const auto snapshot = listeners_;
    // Empty functions are skipped, since calling one would throw.
    for (const auto& [token, listener] : snapshot)
        if (listener) listener(value);
}
