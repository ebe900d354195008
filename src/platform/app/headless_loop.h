#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class EngineContext;

// How long a run without a window lasts: a fixed frame time, and a frame count or a condition.
struct HeadlessRunOptions {
    double frameSeconds = 1.0 / 60.0;
    // When set, the time of each frame instead (a recorded run's): called with the number the frame will have.
    std::function<double(std::int64_t frame)> frameTime;
    // Frames to run; negative runs until `until` holds (or `maxFrames` is reached).
    std::int64_t frames = -1;
    std::function<bool()> until;
    std::int64_t maxFrames = 1'000'000;
    // When set, called after each frame with the real seconds the frame's work took (only then is a clock read).
    std::function<void(double seconds)> onFrameWork;
};

// Steps the context frame by frame with the same fixed time each frame (or the given times); answers the frames
// run. The same inputs give the same run: the game's time never comes from a clock.
std::int64_t RunHeadless(EngineContext& context, const HeadlessRunOptions& options);

}  // namespace engine
