#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/math/color.h"
#include "platform/render/render_system.h"
#include "support/test_world.h"

namespace testing_support {

// A test world that the renderer draws into a hidden window on SDL's offscreen video driver (Mesa's software
// renderer here), for tests that draw and read pixels back.
class GlWorld {
public:
    // Null, with the reason, when this machine offers no OpenGL; the caller skips its test.
    static std::unique_ptr<GlWorld> Open(int width, int height, std::string& why);

    engine::EngineContext& context() { return world_->context(); }
    TestWorld& world() { return *world_; }
    engine::RenderSystem& renderer() { return context().Service<engine::RenderSystem>(); }
    int width() const { return window_->pixelWidth(); }
    int height() const { return window_->pixelHeight(); }

    // Frames of 1/60 s, each drawn (the last one stays readable until the next).
    void Step(int frames = 1) { world_->Step(frames); }
    // The drawn pixel at (x, y) from the bottom-left corner, RGBA 0..255.
    std::array<std::uint8_t, 4> Pixel(int x, int y);
    // The same, as a colour 0..1.
    engine::Color Colour(int x, int y);

private:
    GlWorld() = default;

    std::unique_ptr<engine::Window> window_;  // outlives the world and its renderer
    std::unique_ptr<TestWorld> world_;
};

// Whether two colours agree within `tolerance` on r, g and b.
bool Near(const engine::Color& a, const engine::Color& b, float tolerance);
// Perceived brightness.
float Luminance(const engine::Color& c);

}  // namespace testing_support
