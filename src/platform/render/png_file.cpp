#include "platform/render/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

bool PngFile::Read(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                   std::string& error) {
    constexpr int kMaxSide = 8192;
    auto unreadable = [&] {
        const char* why = stbi_failure_reason();
        error = "could not read the image '" + path + "' (" + (why ? why : "unknown reason") + ")";
        return false;
    };
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) return unreadable();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "the image '" + path + "' is " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels; at most " + std::to_string(kMaxSide) + " a side is read";
        return false;
    }
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
    if (!pixels) return unreadable();
    width = w;
    height = h;
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    std::memcpy(rgba.data(), pixels, rgba.size());
    stbi_image_free(pixels);
    return true;
}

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
