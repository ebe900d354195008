// Fuzz target: an input script's text through its parser, and a script it accepts played into the input of a
// context for its first frames.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    std::string error;
    const auto script = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    for (std::int64_t frame = 0; frame <= std::min<std::int64_t>(script->lastFrame() + 1, 4); ++frame)
        (void)script->FrameTime(frame, 1.0 / 60.0);
    engine::EngineContext context;
    script->Install(context.Service<engine::Input>());
    // Early frames only: a script may lawfully span a day.
    const std::int64_t frames = std::min<std::int64_t>(script->lastFrame() + 2, 120);
    for (std::int64_t frame = 1; frame <= frames; ++frame) context.Frame(script->FrameTime(frame, 1.0 / 60.0));
    return 0;
}
