#pragma once

namespace engine {

// What the last frame's drawing cost.
struct RenderStats {
    int drawCalls = 0;        // every pass
    int shadowDrawCalls = 0;  // of which the shadow pass
    int canvasDrawCalls = 0;  // of which the canvases' images and texts
    int meshesDrawn = 0;      // mesh instances, every pass
    int meshesCulled = 0;     // left out as outside a camera's view
    int cameras = 0;
};

}  // namespace engine
