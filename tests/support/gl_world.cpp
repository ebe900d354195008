/*
 * Opens a hidden window, builds a test world beside it and reads drawn pixels back for comparison.
 * Open works in a fixed order: drivers and video driver first, then the window, then the world
 * whose renderer draws into it. Any failure returns null with the reason in `why`.
 */
#include "support/gl_world.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/core/screen.h"
#include "support/gl_drivers.h"

namespace testing_support {

std::unique_ptr<GlWorld> GlWorld::Open(int width, int height, std::string& why) {
    PinGlDrivers();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    auto window = engine::Window::Open(options, why);
    if (!window) return nullptr;
    std::unique_ptr<GlWorld> gl(new GlWorld());
    gl->window_ = std::move(window);
    gl->world_ = std::make_unique<TestWorld>();
    // The world's screen takes the window's size in pixels, which can differ from the size asked
    // for.
    gl->context().Service<engine::Screen>().Set(gl->window_->pixelWidth(), gl->window_->pixelHeight());
    if (!gl->renderer().ready()) {
        why = "the renderer's shaders did not build";
        return nullptr;
    }
    return gl;
}

std::array<std::uint8_t, 4> GlWorld::Pixel(int x, int y) {
    std::vector<std::uint8_t> rgba;
    // A failed read looks the same as a transparent black pixel.
    if (!renderer().ReadPixels(x, y, 1, 1, rgba)) return {0, 0, 0, 0};
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

engine::Color GlWorld::Colour(int x, int y) {
    const auto p = Pixel(x, y);
    return engine::Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

// Alpha is not compared.
bool Near(const engine::Color& a, const engine::Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

// The weights add up to 1, so white gives 1 and black 0.
float Luminance(const engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace testing_support
