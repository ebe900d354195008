/*
 * Makes textures from raw pixels, PNG files or small procedural patterns. All of them pass through
 * SetPixels, which checks the byte count and puts a single white pixel in place of an image that
 * does not fit. Setting pixels also drops the mip levels, so PrepareMipLevels has to be called
 * again after each change.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/debug.h"
#include "platform/render/mip_chain.h"
#include "platform/render/png_file.h"

namespace engine {

namespace {

// Clamps first, then rounds to nearest: 0.5 gives 127.5, which becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(ScalarMath::Clamp01(v) * 255.0f)); }

void Put(std::vector<std::uint8_t>& out, const Color& c) {
    out.push_back(ToByte(c.r));
    out.push_back(ToByte(c.g));
    out.push_back(ToByte(c.b));
    out.push_back(ToByte(c.a));
}

}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name, TextureFormat format)
    : name_(std::move(name)), format_(format) {
    SetPixels(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string& error) {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // A failed read gives null, not the white substitute.
    if (!PngFile::Read(path, width, height, rgba, error)) return nullptr;
    return std::make_shared<Texture>(width, height, std::move(rgba), path);
}

void Texture::SetPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    const auto bytes = static_cast<std::size_t>(BytesPerPixel(format_));
    // The sign tests come first, so a negative size is never cast to a huge unsigned one. At four
    // bytes per pixel, a 4 x 2 image needs exactly 32 bytes.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytes) {
        Debug::LogWarning("texture '" + name_ + "': " + std::to_string(pixels.size()) + " bytes do not make a " +
                          std::to_string(width) + " x " + std::to_string(height) +
                          (format_ == TextureFormat::Coverage ? " coverage" : " RGBA") + " image; it reads white");
        width = height = 1;
        pixels.assign(bytes, 255);
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    mipLevels_.clear();
    // Rises on each call, even when the same pixels are set again or the white substitute is used.
    ++version_;
}

void Texture::PrepareMipLevels() {
    mipLevels_.clear();
    const std::vector<std::uint8_t>* above = &pixels_;
    int width = width_, height = height_;
    // Runs until both sides are 1, so a 1 x 1 texture gets no levels.
    while (width > 1 || height > 1) {
        MipLevel level;
        MipChain::Halve(*above, width, height, BytesPerPixel(format_), level.pixels, level.width, level.height);
        width = level.width;
        height = level.height;
        mipLevels_.push_back(std::move(level));
        // Each level is made from the one before it. The pointer is taken afresh after the push,
        // because growing the vector may move the earlier levels.
        above = &mipLevels_.back().pixels;
    }
}

// Made on first use and shared by every caller, so a change to its pixels would show for all of
// them.
const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}, "White");
    return white;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, const Color& a, const Color& b) {
    size = std::max(size, 1);
    cells = std::max(cells, 1);
    std::vector<std::uint8_t> px;
    px.reserve(static_cast<std::size_t>(size * size) * 4u);
    // Integer division gives the cell index, so cells that do not divide the size evenly differ in
    // width: 8 pixels in 3 cells come out as 3, 3 and 2.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) Put(px, ((x * cells / size) + (y * cells / size)) % 2 ? b : a);
    return std::make_shared<Texture>(size, size, std::move(px), "Checker");
}

std::shared_ptr<Texture> Texture::Tiles(int size, int cells, const Color& a, const Color& b, const Color& grout,
                                        int groutWidth) {
    size = std::max(size, 1);
    // No more cells than pixels, so a cell is at least one pixel wide and the divisions by it
    // below are valid.
    cells = std::clamp(cells, 1, size);
    const int cell = size / cells;
    // Grout is split over both sides of a cell so that neighbours' shares join into one line.
    // Width 3 gives half 1 and rest 2: in a 16-pixel cell, columns 0, 1 and 15 are grout.
    const int half = std::clamp(groutWidth, 0, cell) / 2;
    const int rest = std::clamp(groutWidth, 0, cell) - half;
    std::vector<std::uint8_t> px;
    px.reserve(static_cast<std::size_t>(size * size) * 4u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int cx = x % cell, cy = y % cell;
            const bool line = cx < rest || cx >= cell - half || cy < rest || cy >= cell - half;
            Put(px, line ? grout : ((x / cell) + (y / cell)) % 2 ? b : a);
        }
    }
    return std::make_shared<Texture>(size, size, std::move(px), "Tiles");
}

std::shared_ptr<Texture> Texture::Stripes(int size, int bands, const Color& a, const Color& b) {
    size = std::max(size, 1);
    bands = std::max(bands, 1);
    std::vector<std::uint8_t> px;
    px.reserve(static_cast<std::size_t>(size * size) * 4u);
    // A band is one stripe of each colour, hence the 2: size 8 with 2 bands gives stripes 2 pixels
    // wide.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) Put(px, (x * bands * 2 / size) % 2 ? b : a);
    return std::make_shared<Texture>(size, size, std::move(px), "Stripes");
}

std::shared_ptr<Texture> Texture::SoftDisc(int size) {
    size = std::max(size, 2);
    std::vector<std::uint8_t> px;
    px.reserve(static_cast<std::size_t>(size * size) * 4u);
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured at pixel centres, with the image's edge at distance 1: size 4 gives -0.75,
            // -0.25, 0.25 and 0.75.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float fade = ScalarMath::Clamp01(1.0f - r);
            // A smoothstep on alpha alone: radius 0.5 gives 0.5, and radius 0.75 gives about 0.16.
            // Colour stays white even where alpha is 0, so filtering brings in no dark fringe.
            Put(px, {1.0f, 1.0f, 1.0f, fade * fade * (3.0f - 2.0f * fade)});
        }
    }
    auto t = std::make_shared<Texture>(size, size, std::move(px), "SoftDisc");
    // Clamping stops filtering at one edge from blending in texels of the opposite edge.
    t->wrap = TextureWrap::Clamp;
    return t;
}

}  // namespace engine
