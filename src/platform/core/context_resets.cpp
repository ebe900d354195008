#include "platform/core/context_resets.h"

namespace engine {

std::vector<ContextResets::Reset>& ContextResets::Registered() {
    // Made on first use: registrations come from static initialisers in any order.
    static std::vector<Reset> resets;
    return resets;
}

bool ContextResets::Add(Reset reset) {
    if (reset) Registered().push_back(reset);
    return true;
}

void ContextResets::RunAll() {
    for (Reset reset : Registered()) reset();
}

}  // namespace engine
