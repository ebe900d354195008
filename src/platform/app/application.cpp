/*
 * Copies SDL's base path into a string, frees SDL's buffer and drops trailing slashes, though "/"
 * alone stays.
 */
#include "platform/app/application.h"

#include <SDL.h>

namespace engine {

namespace {

std::string Take(char* path) {
    std::string out = path ? path : "";
    SDL_free(path);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace

void Application::UseProgramFolder() { dataPath = Take(SDL_GetBasePath()); }

}  // namespace engine
