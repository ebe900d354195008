#include "platform/render/mip_chain.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {

// One texel of the next level: the rounded mean of the source block from (x0, y0) to (x1, y1), inclusive.
void Block(const std::uint8_t* pixels, std::size_t stride, std::size_t channels, int x0, int x1, int y0, int y1,
           std::uint8_t* out) {
    const auto count = static_cast<unsigned>((x1 - x0 + 1) * (y1 - y0 + 1));
    for (std::size_t c = 0; c < channels; ++c) {
        unsigned sum = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                sum += pixels[static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * channels + c];
        out[c] = static_cast<std::uint8_t>((sum + count / 2) / count);
    }
}

}  // namespace

void MipChain::Halve(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                     std::vector<std::uint8_t>& out, int& outWidth, int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    const auto n = static_cast<std::size_t>(channels);
    const auto stride = static_cast<std::size_t>(width) * n;
    out.resize(static_cast<std::size_t>(outWidth) * static_cast<std::size_t>(outHeight) * n);
    // The 2 x 2 blocks of full rows and columns; the last row and column (which take in an odd side's extra
    // one, or stand alone on a side of one) go through the general case.
    const int plainColumns = width >= 2 ? outWidth - 1 : 0;
    for (int y = 0; y < outHeight; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        const int y1 = y == outHeight - 1 ? height - 1 : 2 * y + 1;
        std::uint8_t* row = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) * n;
        int x = 0;
        if (y1 - y0 == 1) {
            const std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y0) * stride;
            const std::uint8_t* b = a + stride;
            for (; x < plainColumns; ++x, a += 2 * n, b += 2 * n)
                for (std::size_t c = 0; c < n; ++c)
                    row[static_cast<std::size_t>(x) * n + c] =
                        static_cast<std::uint8_t>((a[c] + a[c + n] + b[c] + b[c + n] + 2u) / 4u);
        }
        for (; x < outWidth; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = x == outWidth - 1 ? width - 1 : 2 * x + 1;
            Block(pixels.data(), stride, n, x0, x1, y0, y1, row + static_cast<std::size_t>(x) * n);
        }
    }
}

int MipChain::LevelCount(int width, int height) {
    int levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

}  // namespace engine
