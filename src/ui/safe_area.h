#pragma once

#include "platform/core/behaviour.h"

// Keeps its UI rectangle (stretched over its parent, the canvas) clear of what a device lays over the screen:
// the insets the platform reports, in screen pixels, and on tall screens (taller than 1.9 : 1, which carry a
// camera cut-out and a gesture bar) at least a band at the top and the bottom. The game screen's widgets sit
// inside it. Re-fitted whenever the screen changes shape.
class SafeArea : public engine::Behaviour {
public:
    static constexpr float kTallAspect = 1.9f;
    static constexpr float kTallTop = 0.04f;  // of the screen's height
    static constexpr float kTallBottom = 0.025f;

    // What the platform reports as covered, in screen pixels; zero where it tells nothing (SDL 2 does not).
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    // Sets the rectangle's anchors to the safe part of the screen.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnLateFrame() override { Fit(); }
};
