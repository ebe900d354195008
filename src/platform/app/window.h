#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Dartblink";
    int width = 540;  // window points; portrait
    int height = 960;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // for tests
};

// The game's SDL2 window with its OpenGL 3.3 core (or OpenGL ES 3.0) context. One at a time.
class Window {
public:
    // The window, or null with `error` saying in one line why (no display, no OpenGL 3.3 / ES 3.0).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The drawable size in pixels (larger than the window size on high-DPI displays).
    int pixelWidth() const;
    int pixelHeight() const;
    // Pixels per window point.
    float pixelScale() const;
    bool isGles() const { return gles_; }
    const std::string& glVersion() const { return glVersion_; }
    void Swap();
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    bool gles_ = false;
    std::string glVersion_;
};

}  // namespace engine
