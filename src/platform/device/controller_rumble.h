#pragma once

#include <cstdint>

struct _SDL_GameController;

namespace engine {

// Haptics on a desktop: rumbles the first connected game controller that can rumble, if there is one.
// Starts SDL's game-controller subsystem for its lifetime. Main thread only (SDL's event loop must run, as the
// window's does, for controllers plugged in later to be seen).
class ControllerRumble {
public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // Rumbles for `milliseconds` at `amplitude` (1..255, the vibrator's scale); 0 ms stops it. Answers whether a
    // controller took it.
    bool Rumble(std::int64_t milliseconds, int amplitude);

private:
    bool Attach();

    bool ready_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
