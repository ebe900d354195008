#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class EngineContext;
class Window;

struct WindowedRunOptions {
    // Frames to run; negative runs until the window closes.
    std::int64_t maxFrames = -1;
    // A longer real frame (a stall, a breakpoint) counts as this long.
    double maxFrameSeconds = 0.1;
    // Called when the app goes to the background or is minimised (save what must survive being killed).
    std::function<void()> onPause;
    // When set, called just before each frame with the seconds that frame is given (a recorder keeps them).
    std::function<void(double seconds)> onFrameTime;
    // When set, called after each frame with the real seconds the frame's work took (not the buffer swap).
    std::function<void(double seconds)> onFrameWork;
};

// Runs the frame loop in the window: polls SDL events into Input, measures the real frame time, runs a frame
// (whose render phase draws through the context's RenderSystem, made here if there is none yet), swaps. While minimised
// or in the background the game's time stands still. Answers the frames run.
std::int64_t RunWindowed(EngineContext& context, Window& window, const WindowedRunOptions& options);

}  // namespace engine
