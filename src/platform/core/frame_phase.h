#pragma once

namespace engine {

// Points of the frame where engine modules run their own work. One frame:
// Input -> Ui (pointer events on UI elements) -> physics steps (behaviours' OnPhysicsStep, then Simulation)
// -> start phase -> OnFrame -> Navigation (path agents) -> Routines -> Tweens -> Animators -> OnLateFrame
// -> Cameras -> Layout (UI placement) -> Render -> deferred destruction -> EndOfFrame.
enum class FramePhase {
    Input,
    Ui,
    Simulation,  // once per physics step, after the behaviours' OnPhysicsStep
    Navigation,
    Routines,
    Tweens,
    Animators,
    Cameras,
    Layout,
    Render,
    EndOfFrame,
    Count
};

}  // namespace engine
