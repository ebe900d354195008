#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"

namespace engine {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear };

// How a texture's bytes make its pixels.
enum class TextureFormat {
    Rgba,      // four bytes a pixel: red, green, blue and alpha
    Coverage,  // one byte a pixel, the alpha of white: text and shapes tinted where drawn, in a quarter of the memory
};

// An 8-bit image held in memory (a shared asset, like a material). The renderer uploads it on first use and
// again after SetPixels. Rows run bottom to top.
class Texture final : public Object {
public:
    // A `width` x `height` image; `pixels` must hold the format's bytes for each pixel (a wrong size gives a white
    // image).
    Texture(int width, int height, std::vector<std::uint8_t> pixels, std::string name = {},
            TextureFormat format = TextureFormat::Rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    // The bytes of one pixel in `format`.
    static int BytesPerPixel(TextureFormat format) { return format == TextureFormat::Coverage ? 1 : 4; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    // Grows with each change of the pixels, so the renderer knows to upload again.
    std::uint32_t version() const { return version_; }
    // New pixels, in the texture's format.
    void SetPixels(int width, int height, std::vector<std::uint8_t> pixels);

    // One level below the image: half the size of the one above it (never below 1 x 1), in its format.
    struct MipLevel {
        int width = 1;
        int height = 1;
        std::vector<std::uint8_t> pixels;
    };
    // Makes the levels below the image ahead of its upload (e.g. on a loading thread), so that the frame that
    // first draws it need not; SetPixels forgets them.
    void PrepareMipLevels();
    // The levels PrepareMipLevels made for the current pixels, the largest first; empty when none were made.
    const std::vector<MipLevel>& mipLevels() const { return mipLevels_; }

    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Bilinear;

    // An image file read into a new texture named after the path; null with the reason in `error` when it
    // cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string& error);
    // The 1 x 1 white image drawn where a material names no texture.
    static const std::shared_ptr<Texture>& White();
    // Squares of two colours, `cells` across.
    static std::shared_ptr<Texture> Checker(int size, int cells, const Color& a, const Color& b);
    // Square tiles, `cells` across, alternating between two colours, each framed by a line of `grout` `groutWidth`
    // pixels wide (half of it on each side of a tile's edge): a floor pattern that tiles seamlessly.
    static std::shared_ptr<Texture> Tiles(int size, int cells, const Color& a, const Color& b, const Color& grout,
                                          int groutWidth);
    // Vertical bands of two colours, `bands` across: a conveyor or flow pattern for scrolled lines.
    static std::shared_ptr<Texture> Stripes(int size, int bands, const Color& a, const Color& b);
    // A white disc fading to transparent at its rim: the default look of a particle.
    static std::shared_ptr<Texture> SoftDisc(int size);

private:
    int width_ = 1;
    int height_ = 1;
    std::vector<std::uint8_t> pixels_;
    std::vector<MipLevel> mipLevels_;
    std::string name_;
    TextureFormat format_ = TextureFormat::Rgba;
    std::uint32_t version_ = 1;
};

}  // namespace engine
