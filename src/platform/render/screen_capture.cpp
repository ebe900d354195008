/*
 * Hands a capture request to the render system; true means only that the request was made, since
 * the file is written after drawing.
 */
#include "platform/render/screen_capture.h"

#include "platform/core/debug.h"
#include "platform/render/render_system.h"

namespace engine {

bool ScreenCapture::CaptureScreenshot(EngineContext& context, const std::string& path) {
    RenderSystem* renderer = context.FindService<RenderSystem>();
    if (!renderer) {
        Debug::LogWarning("no screen to capture into '" + path + "': nothing is drawn in this run");
        return false;
    }
    renderer->RequestCapture(path);
    return true;
}

}  // namespace engine
