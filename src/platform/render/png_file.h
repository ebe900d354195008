#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// PNG files of RGBA8 images (stb_image_write).
class PngFile {
public:
    // Writes `width` x `height` pixels; `bottomUp` when the rows run from the bottom (as GL reads them).
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                      bool bottomUp);
};

}  // namespace engine
