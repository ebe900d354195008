/*
 * Looks for an asset file by trying the program's own folder, then up to three folders above it,
 * then the source tree if the build defines one.
 */
#include "platform/ui/asset_path.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace engine {

std::string FindAsset(std::string_view relativePath) {
    namespace fs = std::filesystem;
    const fs::path relative = fs::path("assets") / fs::path(relativePath);
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing.
    const auto usable = [&](const fs::path& file) { return fs::is_regular_file(file, error); };

    if (char* base = SDL_GetBasePath()) {
        fs::path folder = base;
        SDL_free(base);
        if (!folder.has_filename()) folder = folder.parent_path();  // drop the trailing separator
        // Programs live a few folders down in the build tree (build/<preset>/...).
        for (int up = 0; up <= 3 && !folder.empty(); ++up) {
            if (usable(folder / relative)) return (folder / relative).string();
            // A root folder is its own parent, so the climb ends there.
            if (folder == folder.parent_path()) break;
            folder = folder.parent_path();
        }
    }
#ifdef DARTBLINK_SOURCE_DIR
    if (const fs::path source = fs::path(DARTBLINK_SOURCE_DIR) / relative; usable(source)) return source.string();
#endif
    return {};
}

}  // namespace engine
