#pragma once

#include "platform/core/engine_context.h"

namespace engine {

// The size of the surface the game draws to, in pixels. The window keeps it current; headless runs keep the
// portrait default.
class Screen final : public EngineService {
public:
    explicit Screen(EngineContext&) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels per window point (2 on a typical high-DPI display).
    float pixelScale() const { return pixelScale_; }
    void Set(int width, int height, float pixelScale = 1.0f) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        pixelScale_ = pixelScale > 0.0f ? pixelScale : 1.0f;
    }

private:
    int width_ = 540;
    int height_ = 960;
    float pixelScale_ = 1.0f;
};

}  // namespace engine
