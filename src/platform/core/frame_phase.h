#pragma once

namespace engine {

// Points of the frame where engine modules run their own work. One frame:
// Input -> physics steps (behaviours' OnPhysicsStep, then Simulation) -> start phase -> OnFrame
// -> Routines -> Tweens -> Animators -> OnLateFrame -> Cameras -> Render -> deferred destruction -> EndOfFrame.
enum class FramePhase {
    Input,
    Simulation,  // once per physics step, after the behaviours' OnPhysicsStep
    Routines,
    Tweens,
    Animators,
    Cameras,
    Render,
    EndOfFrame,
    Count
};

}  // namespace engine
