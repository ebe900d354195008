#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The levels below an 8-bit image (one to four bytes a pixel), made on the CPU so that a texture's upload needs no draw of the GL's own
// (software GL drivers compile a shader the first time they are asked to make mipmaps).
class MipChain {
public:
    // The next smaller level of a `width` x `height` image of `channels` bytes a pixel: each side halved (never
    // below 1), each texel the mean of the 2 x 2 block it covers, rounded; an odd last row or column is folded
    // into the block beside it. Writes into `out`, sized to the level (its storage kept for the next call);
    // answers the new size.
    static void Halve(const std::vector<std::uint8_t>& pixels, int width, int height, int channels,
                      std::vector<std::uint8_t>& out, int& outWidth, int& outHeight);
    // How many levels the full chain has, the image itself included.
    static int LevelCount(int width, int height);
};

}  // namespace engine
