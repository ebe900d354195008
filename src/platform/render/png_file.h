#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG files of RGBA8 images (stb_image and stb_image_write).
class PngFile {
public:
    // Reads an image file (PNG, or another format stb reads) as RGBA8 rows from the bottom; false with the reason
    // in `error` for a missing, unreadable or oversized (beyond 8192 pixels a side) file.
    static bool Read(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                     std::string& error);
    // The same for the bytes of an image file read already; `name` names it in the error.
    static bool Decode(const std::vector<std::uint8_t>& file, const std::string& name, int& width, int& height,
                       std::vector<std::uint8_t>& rgba, std::string& error);
    // Writes `width` x `height` pixels; `bottomUp` when the rows run from the bottom (as GL reads them).
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomUp);
};

}  // namespace engine
