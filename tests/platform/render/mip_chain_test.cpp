#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/mip_chain.h"

namespace {

// A one-channel picture as it is (one byte a pixel) or spread over RGBA with the other channels fixed, so that a
// mix-up of channels shows.
std::vector<std::uint8_t> Grey(const std::vector<int>& values, int channels) {
    std::vector<std::uint8_t> pixels;
    for (const int v : values) {
        pixels.push_back(static_cast<std::uint8_t>(v));
        if (channels == 1) continue;
        pixels.push_back(10);
        pixels.push_back(200);
        pixels.push_back(255);
    }
    return pixels;
}

}  // namespace

// Each texel of the next level is the rounded mean of the block it covers; odd sides fold their last row or
// column into the block beside it, and a side of one stays one.
TEST(MipChain, HalveAveragesTheBlockEachTexelCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<int> image;  // rows from the bottom
        int outWidth, outHeight;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"2 x 2 to one texel, rounded to nearest", 2, 2, {0, 1, 1, 1}, 1, 1, {1}},
        {"4 x 2 keeps left and right apart", 4, 2, {0, 0, 100, 100, 0, 0, 100, 100}, 2, 1, {0, 100}},
        {"3 x 1: the last column joins the block", 3, 1, {0, 30, 90}, 1, 1, {40}},
        {"1 x 4 halves only its height", 1, 4, {0, 10, 200, 220}, 1, 2, {5, 210}},
        {"5 x 2: two blocks, the second three wide", 5, 2, {8, 8, 0, 0, 30, 8, 8, 0, 0, 30}, 2, 1, {8, 10}},
        {"1 x 1 stays as it is", 1, 1, {77}, 1, 1, {77}},
    };
    for (const int channels : {4, 1}) {
        for (const Case& c : cases) {
            std::vector<std::uint8_t> out(3, 0xAB);  // too small and dirty: it is sized and overwritten
            int w = 0, h = 0;
            engine::MipChain::Halve(Grey(c.image, channels), c.width, c.height, channels, out, w, h);
            EXPECT_EQ(w, c.outWidth) << c.what;
            EXPECT_EQ(h, c.outHeight) << c.what;
            EXPECT_EQ(out, Grey(c.expected, channels)) << c.what << ", " << channels << " channels";
        }
    }
}

TEST(MipChain, LevelCountRunsDownToOneTexel) {
    struct Case {
        int width, height, levels;
    };
    for (const Case c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{256, 256, 9}, Case{300, 20, 9}, Case{1, 1024, 11}})
        EXPECT_EQ(engine::MipChain::LevelCount(c.width, c.height), c.levels) << c.width << " x " << c.height;
}
