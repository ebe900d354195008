#pragma once

#include "platform/input/key_code.h"
#include "platform/math/vector2.h"

namespace engine {

// One thing a player did, as the window or a script reports it. Positions are pixels from the bottom-left
// corner of the window, y up.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, MiddleDown, MiddleUp, KeyDown, KeyUp };

    // The mouse's finger id; touch fingers use their own ids (0 and up).
    static constexpr int kMouse = -1;

    Type type = Type::PointerMove;
    int finger = kMouse;
    Vector2 position{};
    KeyCode key = KeyCode::None;
    // A lift that the player did not make (the app went to the background): it ends the touch but is no tap.
    bool canceled = false;
};

}  // namespace engine
