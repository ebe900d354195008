#pragma once

#include "platform/core/component.h"
#include "platform/ui/canvas_render_mode.h"

namespace engine {

// The root of a UI tree: the UI objects below its object are drawn by it, in its render mode.
// Data only for now; the UI module lays it out and draws it.
class Canvas final : public Component {
public:
    explicit Canvas(CanvasRenderMode mode = CanvasRenderMode::ScreenSpaceOverlay);

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }

private:
    CanvasRenderMode renderMode_;
};

}  // namespace engine
