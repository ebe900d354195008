#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The per-user folder where the product `app` may keep its files (made when missing), from SDL: on Linux
// "~/.local/share/<app>/", on Windows "%APPDATA%\<app>\", on Android the app's internal storage. Empty, with
// `why` set, when the platform has none or it cannot be made. Needs no SDL_Init.
std::filesystem::path PreferenceFolder(const std::string& app, std::string& why);

}  // namespace engine
