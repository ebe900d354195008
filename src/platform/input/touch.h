#pragma once

#include "platform/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen during this frame.
struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
    // Ended without the player lifting the finger (the app went to the background): buttons do not click.
    bool canceled = false;
};

}  // namespace engine
