/*
 * Writes small files into a temporary folder and loads them as textures, then asks for a sprite
 * whose asset is absent. Failure shows in two ways: loading a texture or decoding bytes fills an
 * error string that names the source, while a sprite is still returned, without a texture, and the
 * reason goes to the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/debug.h"
#include "platform/render/png_file.h"
#include "platform/render/texture.h"
#include "platform/ui/sprite.h"
#include "support/temp_folder.h"

using engine::Texture;

// A 2 x 3 image whose bottom row is red and the rest blue, written and read back the same way up.
TEST(TextureFile, AnImageReadsBackWithItsSizeAndRowsFromTheBottom) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "picture.png").string();
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) {
            // Row 0 comes first in memory and is the bottom of the picture, so a flip in only one
            // of writing and reading puts red at the wrong end. The unequal sides would also
            // reveal width and height swapped.
            const bool bottom = y == 0;
            rgba.insert(rgba.end(), {std::uint8_t(bottom ? 255 : 0), 0, std::uint8_t(bottom ? 0 : 255), 255});
        }
    ASSERT_TRUE(engine::PngFile::Write(path, 2, 3, rgba, true));
    std::string error;
    auto texture = Texture::Load(path, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->pixels(), rgba);

    // The same file's bytes, as the asset reader hands them over, decode the same.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration, and binary mode
    // keeps the bytes from being translated.
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int width = 0, height = 0;
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(engine::PngFile::Decode(file, "picture", width, height, decoded, error)) << error;
    EXPECT_EQ(width, 2);
    EXPECT_EQ(height, 3);
    EXPECT_EQ(decoded, rgba);
    EXPECT_FALSE(engine::PngFile::Decode({1, 2, 3}, "noise", width, height, decoded, error));
    EXPECT_NE(error.find("'noise'"), std::string::npos) << error;
}

TEST(TextureFile, AMissingOrBrokenFileGivesNoTextureAndAReason) {
    testing_support::TempFolder folder;
    const std::string broken = (folder.path() / "broken.png").string();
    // Begins with the first four bytes of the PNG signature, so a look at those alone would not
    // reject it. The temporary stream closes at the end of the statement, which completes the file
    // before it is loaded.
    std::ofstream(broken) << "\x89PNG not really";
    for (const std::string& path : {(folder.path() / "absent.png").string(), broken}) {
        std::string error;
        EXPECT_EQ(Texture::Load(path, error), nullptr) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(Sprite, AnAssetThatIsNotThereDrawsPlainAndSaysSo) {
    // Has to exist before the sprite is requested, since the message is logged during that call.
    engine::LogCapture log;
    auto sprite = engine::Sprite::FromAsset("Logo", "images/no-such-logo.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, nullptr);
    EXPECT_EQ(sprite->shape(), engine::SpriteShape::Texture);
    EXPECT_TRUE(log.Contains("sprite 'Logo': there is no assets/images/no-such-logo.png")) << log.Lines().size();
}
