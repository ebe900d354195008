#pragma once

namespace engine {

// Where a canvas draws its UI: over the screen, on the screen through a camera, or as a plane in the world.
enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

}  // namespace engine
