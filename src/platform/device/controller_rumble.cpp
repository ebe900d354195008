/*
 * Plays vibration requests on a game controller through SDL. Each request first makes sure an
 * attached controller with rumble is open, then scales the strength and length to SDL's ranges.
 */
#include "platform/device/controller_rumble.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/debug.h"

namespace engine {

ControllerRumble::ControllerRumble() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_) Debug::Log(std::string("haptics: no game controllers (") + SDL_GetError() + "); no rumble");
}

ControllerRumble::~ControllerRumble() {
    if (controller_) SDL_GameControllerClose(controller_);
    // Only a successful start is paired with a quit, since SDL counts the starts of each
    // subsystem.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::Attach() {
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return true;
    // The held controller was unplugged: its handle is closed before the search so that it is not
    // leaked.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c)) {
            controller_ = c;
            return true;
        }
        SDL_GameControllerClose(c);
    }
    return false;
}

bool ControllerRumble::Rumble(std::int64_t milliseconds, int amplitude) {
    if (!ready_ || !Attach()) return false;
    // 257 stretches 0..255 over the full 16-bit range: 255 * 257 = 65535. Both motors get the same
    // strength.
    const auto strength = static_cast<Uint16>(std::clamp(amplitude, 0, 255) * 257);
    // Negative lengths become 0, and longer ones are cut to 10 seconds.
    const auto ms = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 10000));
    return SDL_GameControllerRumble(controller_, strength, strength, ms) == 0;
}

}  // namespace engine
