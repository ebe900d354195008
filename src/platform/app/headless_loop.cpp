/*
 * Steps the context until the frame limit is reached or the condition holds, counting the frames.
 */
#include "platform/app/headless_loop.h"

#include <chrono>

#include "platform/core/engine_context.h"

namespace engine {

std::int64_t RunHeadless(EngineContext& context, const HeadlessRunOptions& options) {
    std::int64_t run = 0;
    // A fixed count ignores `maxFrames` and `until`; 0 runs nothing.
    const std::int64_t limit = options.frames >= 0 ? options.frames : options.maxFrames;
    while (run < limit) {
        // Tested ahead of each frame, so a condition that already holds at the start gives 0
        // frames.
        if (options.frames < 0 && options.until && options.until()) break;
        const double seconds =
            options.frameTime ? options.frameTime(context.time().frameCount() + 1) : options.frameSeconds;
        if (options.onFrameWork) {
            const auto start = std::chrono::steady_clock::now();
            context.Frame(seconds);
            options.onFrameWork(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        } else {
            context.Frame(seconds);
        }
        ++run;
    }
    return run;
}

}  // namespace engine
