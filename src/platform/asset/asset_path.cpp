/*
 * Finds a file or folder under assets/ by trying places in a fixed order and answering the first
 * that passes the caller's test. The two public functions share that search and differ only in the
 * test.
 */
#include "platform/asset/asset_path.h"

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The first place that holds assets/`relative` and passes `usable`.
std::string FindUnderAssets(std::string_view relativePath, const std::function<bool(const fs::path&)>& usable) {
#ifdef __ANDROID__
    (void)usable;
    // Nothing is checked here, so a missing asset shows only when it is opened.
    return std::string(relativePath);
#else
    const fs::path relative = fs::path("assets") / fs::path(relativePath);
    if (char* base = SDL_GetBasePath()) {
        fs::path folder = base;
        SDL_free(base);
        // Otherwise the first step up would only strip the separator: "/game/bin/" would become
        // "/game/bin", and one of the three steps would be wasted.
        if (!folder.has_filename()) folder = folder.parent_path();  // drop the trailing separator
        // Programs live a few folders down in the build tree (build/<preset>/...).
        for (int up = 0; up <= 3 && !folder.empty(); ++up) {
            if (usable(folder / relative)) return (folder / relative).string();
            // The root is its own parent, so climbing further would test the same place again.
            if (folder == folder.parent_path()) break;
            folder = folder.parent_path();
        }
    }
#ifdef DARTBLINK_SOURCE_DIR
    if (const fs::path source = fs::path(DARTBLINK_SOURCE_DIR) / relative; usable(source)) return source.string();
#endif
    return {};
#endif
}

}  // namespace

std::string FindAsset(std::string_view relativePath) {
    return FindUnderAssets(relativePath, [](const fs::path& file) {
        std::error_code error;
        // The error_code form makes an unreadable path count as not found instead of throwing.
        return fs::is_regular_file(file, error);
    });
}

std::string FindAssetFolder(std::string_view relativePath) {
    return FindUnderAssets(relativePath, [](const fs::path& folder) {
        std::error_code error;
        return fs::is_directory(folder, error);
    });
}

}  // namespace engine
