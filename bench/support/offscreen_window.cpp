/*
 * Opens the benchmarks' hidden window, setting the environment before SDL and Mesa read it.
 */
#include "support/offscreen_window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench_support {

std::unique_ptr<engine::Window> OpenOffscreenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The final 0 keeps a value already set; the 1 above overwrites.
    setenv("GALLIUM_NOOP", "1", 0);
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = engine::Window::Open(options, error);
    if (!window) std::fprintf(stderr, "no offscreen window: %s\n", error.c_str());
    return window;
}

}  // namespace bench_support
