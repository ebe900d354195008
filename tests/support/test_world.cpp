/*
 * Advances an engine context by a fixed frame time, either for a set number of frames or until a
 * condition holds.
 */
#include "support/test_world.h"

#include <cmath>

#include "platform/app/headless_loop.h"

namespace testing_support {

TestWorld::TestWorld(double frameSeconds, engine::EngineOptions options)
    : frameSeconds_(frameSeconds), context_(std::move(options)) {}

void TestWorld::Step(int frames) {
    engine::HeadlessRunOptions run;
    run.frameSeconds = frameSeconds_;
    run.frames = frames;
    engine::RunHeadless(context_, run);
}

// At 1/60 s, 0.11 s is 6.6 frames and runs 7. The small subtraction keeps a quotient that rounding
// left just above 6 from becoming 7.
void TestWorld::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9))); }

// The condition is tested before each frame and once after the last, so one that already holds
// runs no frame.
bool TestWorld::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    const auto limit = static_cast<std::int64_t>(std::ceil(maxSeconds / frameSeconds_));
    for (std::int64_t i = 0; i < limit; ++i) {
        if (condition()) return true;
        context_.Frame(frameSeconds_);
    }
    return condition();
}

}  // namespace testing_support
