#pragma once

#include <memory>
#include <string_view>

#include "platform/anim/animator_controller.h"

namespace engine {

// What an animator's layer is playing, read for the moment of the call. Empty (IsName false, all zero)
// when the animator runs no controller or has no such state.
struct AnimatorStateInfo {
    std::shared_ptr<const AnimatorController> controller;
    int state = -1;
    // Passes played: the integer part counts completed passes, the fraction is the position in the current one.
    float normalizedTime = 0.0f;
    // Seconds one pass lasts at the state's speed.
    float length = 0.0f;
    float speed = 0.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return IsValid() && name() == stateName; }
    // The state's name; empty for an empty info.
    std::string_view name() const {
        return IsValid() ? std::string_view(controller->state(state).name) : std::string_view();
    }
    bool IsValid() const {
        return controller && state >= 0 && static_cast<std::size_t>(state) < controller->states().size();
    }
};

}  // namespace engine
