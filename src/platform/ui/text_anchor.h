#pragma once

namespace engine {

// Where a text's lines sit in its UI rectangle: top, middle or bottom, and left, centre or right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace engine
