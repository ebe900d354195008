#pragma once

#include <string>

namespace engine {

class EngineContext;

// Saving what the screen shows.
class ScreenCapture {
public:
    // Asks for a PNG of the whole screen, as this frame is drawn, at `path` (the folder must exist). Without a
    // renderer (a headless run) there is nothing to capture: a log line says so and the answer is false.
    static bool CaptureScreenshot(EngineContext& context, const std::string& path);
};

}  // namespace engine
