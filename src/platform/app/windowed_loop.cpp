/*
 * Drives the game from SDL's event queue until the window closes or the frame limit is reached.
 * Each turn first empties the queue, passing pointer and key events through a translator into
 * Input, then runs one frame with the capped time since the last one and swaps the buffers. The
 * pause state is asked about events before the translator is. While it holds, the loop waits on
 * the queue, runs no frames and counts none.
 */
#include "platform/app/windowed_loop.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/app/background_pause.h"
#include "platform/app/sdl_keys.h"
#include "platform/app/window.h"
#include "platform/core/engine_context.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"

namespace engine {

namespace {

// Turns SDL events into input events in pixels from the bottom-left corner.
class EventTranslator {
public:
    EventTranslator(Window& window, Input& input) : window_(window), input_(input) {}

    // Forgets the fingers down now; their lifts will not come.
    void ForgetFingers() { fingers_.clear(); }

    void Translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) return;  // the finger events report touches
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.button.button == SDL_BUTTON_LEFT) {
                    input_.Queue({down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                                  InputEvent::kMouse, FromPoints(e.button.x, e.button.y)});
                } else if (e.button.button == SDL_BUTTON_MIDDLE) {
                    input_.Queue({down ? InputEvent::Type::MiddleDown : InputEvent::Type::MiddleUp});
                }
                return;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) return;
                input_.Queue({InputEvent::Type::PointerMove, InputEvent::kMouse, FromPoints(e.motion.x, e.motion.y)});
                return;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Touches SDL makes from the mouse (on phones it does by default): the mouse events report it.
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
                const InputEvent::Type type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                                              : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                                       : InputEvent::Type::PointerMove;
                // A lift frees the finger's id but still answers it, so the PointerUp carries the
                // same id as the PointerDown before it.
                const int finger = FingerId(e.tfinger.fingerId, type == InputEvent::Type::PointerUp);
                // SDL gives finger positions as fractions of the window, counted from the top. In
                // a drawable 1920 pixels high, a y of 0.25 becomes 0.75 * 1920 = 1440 from the
                // bottom.
                const float w = static_cast<float>(window_.pixelWidth());
                const float h = static_cast<float>(window_.pixelHeight());
                input_.Queue({type, finger, {e.tfinger.x * w, (1.0f - e.tfinger.y) * h}});
                return;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key sends repeated SDL_KEYDOWN events; only the first press is passed on.
                if (e.key.repeat) return;
                const KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
                if (key != KeyCode::None)
                    input_.Queue({e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp,
                                  InputEvent::kMouse,
                                  {},
                                  key});
                return;
            }
            default:
                return;
        }
    }

private:
    Vector2 FromPoints(int x, int y) const {
        // Mouse positions come in window points from the top. At a scale of 2 with 1920 pixels of
        // height, a y of 100 points becomes 1920 - 200 = 1720.
        const float scale = window_.pixelScale();
        return {static_cast<float>(x) * scale,
                static_cast<float>(window_.pixelHeight()) - static_cast<float>(y) * scale};
    }

    // Small, stable ids for SDL's 64-bit finger ids: the lowest id not in use.
    int FingerId(SDL_FingerID id, bool lifting) {
        auto it = fingers_.find(id);
        int small;
        if (it != fingers_.end()) {
            small = it->second;
        } else {
            // Each raise of the candidate calls for another pass, since ids already looked at may
            // equal the new value. With ids 0 and 2 in use, 0 is taken, 1 is tried, and a full
            // pass without a match settles on 1.
            small = 0;
            for (bool taken = true; taken;) {
                taken = false;
                for (const auto& [sdl, mine] : fingers_)
                    if (mine == small) taken = true, ++small;
            }
            fingers_[id] = small;
        }
        // Erased only after the id is read. A lift of an unknown finger also ends here, so it
        // leaves no entry behind to hold an id.
        if (lifting) fingers_.erase(id);
        return small;
    }

    Window& window_;
    Input& input_;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

std::int64_t RunWindowed(EngineContext& context, Window& window, const WindowedRunOptions& options) {
    Input& input = context.Service<Input>();
    Screen& screen = context.Service<Screen>();
    screen.Set(window.pixelWidth(), window.pixelHeight(), window.pixelScale());
    context.Service<RenderSystem>();  // draws (and clears) the screen in each frame's render phase
    EventTranslator translator(window, input);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    BackgroundPause pause(context, options.onPause);
    bool quit = false;
    std::int64_t frames = 0;

    // A negative limit never ends the loop; a limit of 0 runs no frame at all.
    while (!quit && (options.maxFrames < 0 || frames < options.maxFrames)) {
        SDL_Event e;
        // While in the background, sleep on the event queue instead of running frames.
        while (pause.paused() ? SDL_WaitEventTimeout(&e, 100) : SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
                quit = true;
                break;
            }
            // An event the pause accepts is not translated. Coming back resets the clock, or the
            // first frame would be given the time away, up to the cap.
            if (pause.Take(e)) {
                if (pause.paused())
                    translator.ForgetFingers();  // their lifts will not come
                else
                    last = SDL_GetPerformanceCounter();  // the time away does not count
                continue;
            }
            // Input arriving in the background is dropped, so it does not pile up for the first
            // frame back.
            if (!pause.paused()) translator.Translate(e);
        }
        // The wait above gives up after 100 ms without an event, so a paused loop comes through
        // here and starts over. After a quit no further frame runs.
        if (quit || pause.paused()) continue;

        const Uint64 now = SDL_GetPerformanceCounter();
        // With the default cap, a stall of 2.5 seconds advances the game by 0.1.
        const double seconds = std::min(static_cast<double>(now - last) / frequency, options.maxFrameSeconds);
        last = now;

        // Read anew for each frame, as the window can be resized while the loop runs.
        screen.Set(window.pixelWidth(), window.pixelHeight(), window.pixelScale());
        const Uint64 workStart = SDL_GetPerformanceCounter();
        context.Frame(seconds);
        if (options.onFrameWork)
            options.onFrameWork(static_cast<double>(SDL_GetPerformanceCounter() - workStart) / frequency);
        // Swapped after the work is measured, because the swap may wait for the display.
        window.Swap();
        ++frames;
    }
    return frames;
}

}  // namespace engine
