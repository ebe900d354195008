#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads whole asset files through SDL's file calls (SDL_RWFromFile), so that one path serves a file on disk and,
// on Android, a file inside the package (a relative path there names a file of the package's assets).
class AssetReader {
public:
    // Files larger than this are refused unless the caller gives its own limit.
    static constexpr std::size_t kDefaultLimit = 64u << 20;

    // The bytes of the file at `path`. On a missing file, a folder, a file over `limit` bytes or a failed read:
    // false, `bytes` empty and `error` a sentence naming the path ("cannot open 'x': ...").
    static bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error,
                          std::size_t limit = kDefaultLimit);
    // The same, as text (the bytes as they are; no decoding).
    static bool ReadText(const std::string& path, std::string& text, std::string& error,
                         std::size_t limit = kDefaultLimit);
    // Whether `path` can be opened for reading (a file on disk or in the package).
    static bool Exists(const std::string& path);
};

}  // namespace engine
