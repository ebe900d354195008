#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/app/window.h"
#include "platform/app/windowed_loop.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "support/env_var.h"
#include "support/gl_drivers.h"
#include "support/test_world.h"

using engine::Window;
using engine::WindowOptions;
using testing_support::EnvVar;

namespace {

// Picks the video driver for one test.
class VideoDriver : public EnvVar {
public:
    explicit VideoDriver(const char* name) : EnvVar("SDL_VIDEODRIVER", name) {}
};

class FrameCounter : public engine::Behaviour {
public:
    int frames = 0;

protected:
    void OnFrame() override { ++frames; }
};

// An offscreen window for one test, or none where there is no OpenGL.
std::unique_ptr<Window> OffscreenWindow(std::string& error) {
    testing_support::PinGlDrivers();
    WindowOptions options;
    options.hidden = true;
    return Window::Open(options, error);
}

void PushWindowEvent(SDL_Window* window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = what;
    SDL_PushEvent(&e);
}

void PushMouseButton(SDL_Window* window, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = 100;
    e.button.y = 100;
    SDL_PushEvent(&e);
}

void PushFingerDown(SDL_Window* window, SDL_TouchID device, SDL_FingerID finger) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.5f;
    e.tfinger.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
}

}  // namespace

TEST(Window, OpensOffscreenRunsFramesAndReportsItsSize) {
    VideoDriver driver("offscreen");
    std::string error;
    auto window = OffscreenWindow(error);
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

TEST(Window, WithoutOpenGL33OrEs30ItSaysSoInOneLine) {
    testing_support::PinGlDrivers();
    VideoDriver driver("offscreen");
    // Mesa then offers no more than OpenGL 2.1 and OpenGL ES 2.0.
    EnvVar gl("MESA_GL_VERSION_OVERRIDE", "2.1");
    EnvVar gles("MESA_GLES_VERSION_OVERRIDE", "2.0");
    std::string error;
    WindowOptions options;
    options.hidden = true;
    auto window = Window::Open(options, error);
    // Mesa reads the override once per process: after another test's window it is too late.
    if (window) GTEST_SKIP() << "this driver ignores the version override: " << window->glVersion();
    EXPECT_NE(error.find("neither OpenGL 3.3 nor OpenGL ES 3.0"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(Window, WithoutADisplayItSaysSoInOneLine) {
    VideoDriver driver("no-such-driver");
    std::string error;
    auto window = Window::Open({}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("run with --headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

// Minimised, the loop runs no frame, says so once (the game flushes its settings store then), drops what the
// player does meanwhile, holds the sound device, and the time away counts neither toward the next frame nor
// toward a sound that was playing.
TEST(Window, WhileMinimisedTimeStandsStillAndThePauseIsReportedOnce) {
    VideoDriver driver("offscreen");
    const EnvVar audioDriver("SDL_AUDIODRIVER", "dummy");
    std::string error;
    auto window = OffscreenWindow(error);
    if (!window) GTEST_SKIP() << "no OpenGL here: " << error;

    testing_support::TestWorld world;
    auto& counter = world.Create("Counter").AddComponent<FrameCounter>();
    auto& audio = world.context().Service<engine::AudioSystem>();
    audio.OpenDevice();
    auto samples = std::make_shared<engine::SampleBuffer>();
    samples->samples.assign(engine::kMixRate * engine::kMixChannels, 0.1f);
    auto& sound = world.Create("Sound").AddComponent<engine::AudioSource>(audio.AddClip("second", samples));
    sound.Play();
    int pauses = 0;
    bool soundHeldWhileAway = false;
    engine::WindowedRunOptions run;
    run.maxFrames = 1;
    run.maxFrameSeconds = 10.0;  // so that time away would show, were it counted
    run.onPause = [&] {
        ++pauses;
        soundHeldWhileAway = audio.paused();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // away for a while
    };
    PushWindowEvent(window->sdl(), SDL_WINDOWEVENT_MINIMIZED);
    PushMouseButton(window->sdl(), true);  // while minimised
    PushWindowEvent(window->sdl(), SDL_WINDOWEVENT_HIDDEN);
    PushWindowEvent(window->sdl(), SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(engine::RunWindowed(world.context(), *window, run), 1);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(counter.frames, 1);
    EXPECT_LT(world.context().time().unscaledTime(), 0.25f) << "the time away was counted";
    EXPECT_FALSE(world.context().Service<engine::Input>().GetPointer()) << "a press while minimised came through";
    EXPECT_TRUE(soundHeldWhileAway);
    EXPECT_FALSE(audio.paused()) << "the sound goes on once back";
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_LT(sound.time(), 0.25) << "the sound moved on while away";
}

// Whichever way the window or the app comes back, the game goes on (a maximised window coming back from the
// taskbar reports only that it is maximised).
TEST(Window, EachWayBackFromTheBackgroundGoesOn) {
    VideoDriver driver("offscreen");
    std::string error;
    auto window = OffscreenWindow(error);
    if (!window) GTEST_SKIP() << "no OpenGL here: " << error;

    struct Case {
        Uint32 awayType;
        Uint8 away;  // the window event, for SDL_WINDOWEVENT
        Uint32 backType;
        Uint8 back;
    };
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT, SDL_WINDOWEVENT_MAXIMIZED},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN},
        {SDL_APP_WILLENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
    };
    auto push = [&](Uint32 type, Uint8 what) {
        if (type == SDL_WINDOWEVENT) return PushWindowEvent(window->sdl(), what);
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    };
    testing_support::TestWorld world;
    for (const Case& c : cases) {
        int pauses = 0;
        engine::WindowedRunOptions run;
        run.maxFrames = 1;
        run.onPause = [&] { ++pauses; };
        push(c.awayType, c.away);
        push(c.backType, c.back);
        // Should the loop not come back, this ends it after a while instead of letting the test hang.
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::thread watchdog([&] {
            std::unique_lock lock(mutex);
            if (!done.wait_for(lock, std::chrono::seconds(3), [&] { return finished; })) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
        const auto frames = engine::RunWindowed(world.context(), *window, run);
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_one();
        watchdog.join();
        EXPECT_EQ(frames, 1) << "away " << c.awayType << "/" << int(c.away) << ", back " << c.backType << "/"
                             << int(c.back) << ": the game stayed paused";
        EXPECT_EQ(pauses, 1);
    }
}

TEST(Window, ClosingItEndsTheLoopBeforeAnotherFrame) {
    VideoDriver driver("offscreen");
    std::string error;
    auto window = OffscreenWindow(error);
    if (!window) GTEST_SKIP() << "no OpenGL here: " << error;

    testing_support::TestWorld world;
    auto& counter = world.Create("Counter").AddComponent<FrameCounter>();
    PushMouseButton(window->sdl(), true);
    PushWindowEvent(window->sdl(), SDL_WINDOWEVENT_CLOSE);
    engine::WindowedRunOptions run;
    run.maxFrames = 5;
    EXPECT_EQ(engine::RunWindowed(world.context(), *window, run), 0);
    EXPECT_EQ(counter.frames, 0);
}

// On phones SDL also reports the mouse as a touch; the mouse's own events already make it the pointer.
TEST(Window, TheMouseIsOneTouchAndEachFingerAnother) {
    VideoDriver driver("offscreen");
    std::string error;
    auto window = OffscreenWindow(error);
    if (!window) GTEST_SKIP() << "no OpenGL here: " << error;

    testing_support::TestWorld world;
    PushMouseButton(window->sdl(), true);
    PushFingerDown(window->sdl(), SDL_MOUSE_TOUCHID, 0);  // the same press, as SDL's touch
    PushFingerDown(window->sdl(), 7, 42);                 // a finger on a touch screen
    engine::WindowedRunOptions run;
    run.maxFrames = 1;
    ASSERT_EQ(engine::RunWindowed(world.context(), *window, run), 1);
    const engine::Input& input = world.context().Service<engine::Input>();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, engine::InputEvent::kMouse);
    EXPECT_EQ(input.GetTouch(1).fingerId, 0) << "fingers get small ids of their own";
    EXPECT_NEAR(input.GetTouch(1).position.x, 0.25f * static_cast<float>(window->pixelWidth()), 0.5f);
    EXPECT_NEAR(input.GetTouch(1).position.y, 0.5f * static_cast<float>(window->pixelHeight()), 0.5f);
    EXPECT_EQ(input.primaryFinger(), engine::InputEvent::kMouse);
}
