/*
 * Checks how a folder is turned into an ordered list of level files, and how a batch of level
 * files is checked and reported. ListLevelFiles goes by name unless an index.json gives the order;
 * on failure it leaves an empty list and an error text. CheckLevelFiles writes its problems to a
 * stream, which the tests read back through Output. Files are written to a temporary folder that
 * belongs to the fixture.
 */
#include "level/file/level_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "level/file/level_check.h"
#include "stand_in_templates.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class LevelListTest : public testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = folder_.path() / name;
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // any listing or check reads it.
        std::ofstream(path) << text;
        return path.string();
    }
    std::string folder() const { return folder_.path().string(); }

    testing_support::TempFolder folder_;
};

TEST_F(LevelListTest, AFolderListsItsLevelFilesByName) {
    Write("10_last.json", "{}");
    Write("02_second.json", "{}");
    Write("01_first.json", "{}");
    // Neither a file with another ending nor a folder whose name ends in .json may appear in the
    // list.
    Write("notes.txt", "");
    fs::create_directory(folder_.path() / "drafts.json");
    std::vector<std::string> files;
    std::string error;
    ASSERT_TRUE(ListLevelFiles(folder(), files, error)) << error;
    EXPECT_THAT(files, testing::ElementsAre((folder_.path() / "01_first.json").string(),
                                            (folder_.path() / "02_second.json").string(),
                                            (folder_.path() / "10_last.json").string()));
}

TEST_F(LevelListTest, AnIndexGivesTheOrder) {
    Write("a.json", "{}");
    Write("b.json", "{}");
    // The order is the reverse of the order by name, so ignoring the index would show. The index
    // itself also ends in .json and must not be listed as a level.
    Write("index.json", R"({"levels": ["b.json", "a.json"]})");
    std::vector<std::string> files;
    std::string error;
    ASSERT_TRUE(ListLevelFiles(folder(), files, error)) << error;
    EXPECT_THAT(files, testing::ElementsAre((folder_.path() / "b.json").string(), (folder_.path() / "a.json").string()));
}

TEST_F(LevelListTest, ABadIndexOrFolderIsOneLineAndNoList) {
    const std::string index = (folder_.path() / "index.json").string();
    const struct {
        const char* indexText;  // null: no index
        std::string folder;
        std::string error;
    } cases[] = {
        {R"({"levels": ["../secret.json"]})", folder(),
         index + ": /levels/0: expected the name of a \".json\" file of this folder, found the text \"../secret.json\""},
        {R"({"levels": ["a.json", "a.json"]})", folder(), index + ": /levels/1: expected each file once"},
        {R"({"level": []})", folder(), index + ": /level: expected one of the keys levels"},
        {R"({"levels": []})", folder(), "the level folder '" + folder() + "' has no level files"},
        {nullptr, folder(), "the level folder '" + folder() + "' has no level files"},
        {nullptr, folder() + "/absent", "the level folder '" + folder() + "/absent' does not exist"},
    };
    for (const auto& c : cases) {
        // Removes what the case before wrote. Removing a file that is absent is no error, so the
        // first case passes here too.
        fs::remove(index);
        if (c.indexText) Write("index.json", c.indexText);
        // Starts with an entry so that the check below proves the list is emptied on failure, not
        // merely left alone.
        std::vector<std::string> files{"stale"};
        std::string error;
        EXPECT_FALSE(ListLevelFiles(c.folder, files, error)) << c.error;
        EXPECT_TRUE(files.empty());
        EXPECT_THAT(error, testing::StartsWith(c.error));
    }
}

// What CheckLevelFiles wrote.
std::string Output(std::FILE* out) {
    // The stream stands at its end after writing, and C requires a repositioning call between
    // writing and reading. Lines longer than the buffer arrive in pieces and are joined again.
    std::rewind(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    return text;
}

TEST_F(LevelListTest, CheckingLevelsWritesOneLinePerProblem) {
    LevelTemplateCatalog catalog;
    level_test::RegisterStandInTemplates(nullptr, catalog);
    // Has no "name" and is therefore called "good" after its file, which matters for the last
    // expected line below.
    const std::string good = Write("good.json", R"({"ground": [{"position": [0, -1, 0], "size": [10, 1, 10]}],
        "playerStart": {"position": [0, 0, -4]}, "playerEnd": {"position": [0, 0, 4]},
        "finishLine": {"position": [0, 0, 3]}})");
    const std::string bad = Write("bad.json", R"({"ground": [], "playerStart": {"position": [0, 0]}})");

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(CheckLevelFiles({good}, catalog, out), 0);
    EXPECT_EQ(Output(out), "");

    std::FILE* second = std::tmpfile();
    // The result counts files, not lines: the bad file gives four lines and the repeated good one
    // a fifth, for 2 files with problems. The first good file stays valid, and the later one is
    // blamed for the name.
    EXPECT_EQ(CheckLevelFiles({good, bad, good}, catalog, second), 2);
    EXPECT_EQ(Output(second),
              bad + ": /ground: expected at least one ground box, found an empty list\n" +
              bad + ": /playerStart/position: expected [x, y, z] with numbers from -10000 to 10000, found a list of 2 items\n" +
              bad + ": /playerEnd: expected the player's end point, found nothing (it is required)\n" +
              bad + ": /finishLine: expected the finish line, found nothing (it is required)\n" +
              good + ": /name: expected a level name no other level has, found \"good\", the name of " + good + "\n");
    std::fclose(out);
    std::fclose(second);
}

}  // namespace
