#pragma once

#include <optional>
#include <string_view>

#include "player/animation_controller_base.h"

// The ninja's animation wrapper.
class PlayerAnimationController : public AnimationController_Base {
public:
    // Sets the trigger "BeHurt".
    void OnBeHurt();
    // The name code of the state layer 0 is in: "Idel", "Run" or "Attack"; none for any other state.
    std::optional<std::string_view> GetCurrentClip();

protected:
    void OnStart() override {}
};
