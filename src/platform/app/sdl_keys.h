#pragma once

#include <SDL_keycode.h>

#include "platform/input/key_code.h"

namespace engine {

// The engine's key for an SDL key, None for keys the game does not read.
KeyCode KeyCodeFromSdl(SDL_Keycode key);

}  // namespace engine
