#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>

#include "platform/app/window.h"
#include "platform/app/windowed_loop.h"
#include "platform/core/screen.h"
#include "support/gl_drivers.h"
#include "support/test_world.h"

using engine::Window;
using engine::WindowOptions;

namespace {

// Picks the video driver for one test and puts the previous choice back.
class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) old_ = old;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (old_.empty()) {
            unsetenv("SDL_VIDEODRIVER");
        } else {
            setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
        }
    }

private:
    std::string old_;
};

class FrameCounter : public engine::Behaviour {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

}  // namespace

TEST(Window, OpensOffscreenRunsFramesAndReportsItsSize) {
    testing_support::PinGlDrivers();
    VideoDriver driver("offscreen");
    std::string error;
    WindowOptions options;
    options.hidden = true;
    auto window = Window::Open(options, error);
    if (!window) GTEST_SKIP() << "no OpenGL here: " << error;

    testing_support::TestWorld world;
    auto& counter = world.Create("Counter").AddComponent<FrameCounter>();
    engine::WindowedRunOptions run;
    run.maxFrames = 3;
    EXPECT_EQ(engine::RunWindowed(world.context(), *window, run), 3);
    EXPECT_EQ(counter.frames, 3);
    const auto& screen = world.context().Service<engine::Screen>();
    EXPECT_EQ(screen.width(), window->pixelWidth());
    EXPECT_EQ(screen.height(), window->pixelHeight());
    EXPECT_GT(world.context().time().unscaledTime(), 0.0f);
    EXPECT_LE(world.context().time().unscaledTime(), 0.3f) << "each frame is clamped to 0.1 s";
}

TEST(Window, WithoutADisplayItSaysSoInOneLine) {
    VideoDriver driver("no-such-driver");
    std::string error;
    auto window = Window::Open({}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("run with --headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}
