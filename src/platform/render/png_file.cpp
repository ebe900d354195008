/*
 * Turns image files or bytes in memory into RGBA8 pixels, and writes such pixels as PNG, through
 * the stb libraries. Read and Decode only supply the measuring and decoding calls; ReadImage does
 * the shared work of measuring, refusing, decoding and copying out. Stb's flip settings outlast a
 * call, so they are switched on just around each use and put back to 0. A failed read sets only
 * the error and leaves size and pixels untouched.
 */
#include "platform/render/png_file.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
#include <cstring>

namespace engine {

namespace {

constexpr int kMaxSide = 8192;

std::string Unreadable(const std::string& name) {
    // Stb keeps only the latest reason, so this has to run before another stb call can replace it.
    const char* why = stbi_failure_reason();
    return "could not read the image '" + name + "' (" + (why ? why : "unknown reason") + ")";
}

// The image that `info` measures and `load` decodes (stb's file or memory forms), as RGBA8 rows from the bottom.
template <class Info, class Load>
bool ReadImage(const std::string& name, Info info, Load load, int& width, int& height, std::vector<std::uint8_t>& rgba,
               std::string& error) {
    int w = 0, h = 0, channels = 0;
    if (!info(&w, &h, &channels)) {
        error = Unreadable(name);
        return false;
    }
    // Uses the size from the header, before any pixels are decoded. The largest image let through,
    // 8192 x 8192, takes 268,435,456 bytes as RGBA8.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "the image '" + name + "' is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; at most " +
                std::to_string(kMaxSide) + " a side is read";
        return false;
    }
    stbi_set_flip_vertically_on_load(1);
    unsigned char* pixels = load(&w, &h, &channels);
    // Reset before the null check, so a failed decode does not leave the flip on for other stb
    // loads.
    stbi_set_flip_vertically_on_load(0);
    if (!pixels) {
        error = Unreadable(name);
        return false;
    }
    width = w;
    height = h;
    // Four bytes a pixel whatever `channels` says: that is the file's own count, while both
    // callers ask stb for 4.
    rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    std::memcpy(rgba.data(), pixels, rgba.size());
    stbi_image_free(pixels);
    return true;
}

}  // namespace

bool PngFile::Read(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
                   std::string& error) {
    return ReadImage(
        path, [&](int* w, int* h, int* c) { return stbi_info(path.c_str(), w, h, c); },
        [&](int* w, int* h, int* c) { return stbi_load(path.c_str(), w, h, c, 4); }, width, height, rgba, error);
}

bool PngFile::Decode(const std::vector<std::uint8_t>& file, const std::string& name, int& width, int& height,
                     std::vector<std::uint8_t>& rgba, std::string& error) {
    // Stb takes the length as an int, so a larger size would not survive the cast below.
    if (file.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the image '" + name + "' is too large a file";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
    const int length = static_cast<int>(file.size());
    return ReadImage(
        name, [&](int* w, int* h, int* c) { return stbi_info_from_memory(data, length, w, h, c); },
        [&](int* w, int* h, int* c) { return stbi_load_from_memory(data, length, w, h, c, 4); }, width, height, rgba,
        error);
}

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                    bool bottomUp) {
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    // The buffer may be larger than needed but not smaller: 2 x 2 pixels need 16 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < row * static_cast<std::size_t>(height)) return false;
    // PNG stores the top row first, so rows that start at the bottom are flipped on the way out.
    stbi_flip_vertically_on_write(bottomUp ? 1 : 0);
    const bool written = stbi_write_png(path.c_str(), width, height, 4, rgba.data(), static_cast<int>(row)) != 0;
    stbi_flip_vertically_on_write(0);
    return written;
}

}  // namespace engine
