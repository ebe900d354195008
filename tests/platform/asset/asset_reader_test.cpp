/*
 * Checks reading whole files into a string or a byte vector, and looking up shipped assets by
 * relative name. The reading tests make their own files in a temporary folder, while the lookup
 * test needs the real fonts folder to be reachable from where the tests run.
 */
#include "platform/asset/asset_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/asset/asset_path.h"
#include "support/temp_folder.h"

namespace {

using engine::AssetReader;

TEST(AssetReader, ReadsAWholeFile) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "level.json").string();
    // The newline, the long run of spaces and the NUL before "end" would expose a reader that
    // translates line ends, stops at a fixed buffer or treats the text as a C string.
    const std::string text = std::string("{\"a\": 1}\n") + std::string(100000, ' ') + '\0' + "end";
    std::ofstream(path, std::ios::binary) << text;
    std::string read, error;
    ASSERT_TRUE(AssetReader::ReadText(path, read, error)) << error;
    EXPECT_EQ(read, text);
    EXPECT_TRUE(AssetReader::Exists(path));

    const std::string empty = (folder.path() / "empty.json").string();
    std::ofstream{empty};
    // Starts with two bytes, so the check below proves that reading an empty file succeeds and
    // clears what was there.
    std::vector<std::uint8_t> bytes{1, 2};
    EXPECT_TRUE(AssetReader::ReadBytes(empty, bytes, error)) << error;
    EXPECT_TRUE(bytes.empty());
}

TEST(AssetReader, WhatCannotBeReadIsRefusedWithASentenceNamingIt) {
    testing_support::TempFolder folder;
    const std::string big = (folder.path() / "big.json").string();
    std::ofstream(big) << std::string(2000, 'x');
    const std::string missing = (folder.path() / "missing.json").string();
    const std::string dir = folder.path().string();
    const struct {
        std::string path;
        std::size_t limit;
        std::string error;
    } cases[] = {
        {missing, AssetReader::kDefaultLimit, "cannot open '" + missing + "': "},
        {big, 1000, "'" + big + "' is 2000 bytes long; at most 1000 bytes are read"},
        {dir, AssetReader::kDefaultLimit, "'" + dir + "' is a folder, not a file"},
        {"", AssetReader::kDefaultLimit, "no file was named"},
    };
    for (const auto& c : cases) {
        // Starts non-empty, so a refusal has to clear the output too.
        std::vector<std::uint8_t> bytes{1};
        std::string error;
        EXPECT_FALSE(AssetReader::ReadBytes(c.path, bytes, error, c.limit)) << c.path;
        EXPECT_TRUE(bytes.empty());
        // Only the start is compared, because the message for a missing file goes on after its
        // colon.
        EXPECT_THAT(error, testing::StartsWith(c.error));
    }
    EXPECT_FALSE(AssetReader::Exists(missing));
    EXPECT_FALSE(AssetReader::Exists(dir));
}

TEST(AssetPath, FindsTheShippedAssetsAndTheirFolders) {
    const std::string font = engine::FindAsset("fonts/DejaVuSans-Bold.ttf");
    ASSERT_FALSE(font.empty());
    EXPECT_TRUE(AssetReader::Exists(font));
    EXPECT_FALSE(engine::FindAssetFolder("fonts").empty());
    // Asking for a file as a folder, or a folder as a file, gives an empty path.
    EXPECT_TRUE(engine::FindAssetFolder("fonts/DejaVuSans-Bold.ttf").empty());
    EXPECT_TRUE(engine::FindAsset("fonts").empty());
}

}  // namespace
