#include "platform/store/preference_folder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path PreferenceFolder(const std::string& app, std::string& why) {
    // No organisation level: the folder is named after the product alone.
    char* path = SDL_GetPrefPath("", app.c_str());
    if (!path) {
        why = SDL_GetError();
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace engine
