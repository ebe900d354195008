#pragma once

#include <memory>

#include "platform/app/window.h"

namespace bench_support {

// A hidden window on SDL's offscreen video driver, without vsync, over Mesa's no-op driver unless GALLIUM_NOOP
// says otherwise: the GL calls cost their CPU side only. Null (with a line on stderr) where there is no OpenGL.
std::unique_ptr<engine::Window> OpenOffscreenWindow();

}  // namespace bench_support
