#include "platform/render/png_file.h"

#include <stb_image_write.h>

namespace engine {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                    bool bottomUp) {
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    if (width <= 0 || height <= 0 || rgba.size() < row * static_cast<std::size_t>(height)) return false;
    stbi_flip_vertically_on_write(bottomUp ? 1 : 0);
    const bool written = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), static_cast<int>(row)) != 0;
    stbi_flip_vertically_on_write(0);
    return written;
}

}  // namespace engine
