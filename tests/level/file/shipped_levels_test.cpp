#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/game_templates.h"
#include "level/file/level_check.h"
#include "level/file/level_list.h"
#include "level/file/level_loader.h"
#include "level/file/level_message.h"
#include "level/file/level_templates.h"
#include "platform/core/debug.h"
#include "stand_in_templates.h"
#include "support/test_world.h"

namespace {

// Against the game's own templates and catalogue, as the game plays them.
TEST(ShippedLevels, EveryShippedLevelIsValidAndBuilds) {
    testing_support::TestWorld world;
    LevelTemplateCatalog catalog;
    RegisterGameTemplates(world.context(), catalog);
    std::vector<std::string> files;
    std::string error;
    ASSERT_TRUE(ListLevelFiles(ShippedLevelFolder(), files, error)) << error;
    ASSERT_GE(files.size(), 2u);
    EXPECT_EQ(CheckLevelFiles(files, catalog, stderr), 0);

    LevelErrors errors;
    std::vector<LevelDescription> levels = LoadLevelFiles(files, catalog, errors);
    EXPECT_TRUE(errors.empty());
    // An arrow mark's shown-or-reached state is stored under its id: two levels sharing one would share it.
    std::set<std::string> markIds;
    for (const LevelDescription& level : levels) {
        for (const LevelEntry& entry : level.entries) {
            if (entry.kind != LevelEntryKind::ArrowMark) continue;
            EXPECT_TRUE(markIds.insert(entry.id).second) << level.file << ": arrow mark " << entry.id;
        }
    }
    const LevelRegistration registration = RegisterLevelTemplates(world.context(), std::move(levels), catalog);
    EXPECT_TRUE(registration.errors.empty()) << testing::PrintToString(registration.errors);
    ASSERT_EQ(registration.names.size(), files.size());
    EXPECT_EQ(registration.names[0], "Yard");
    engine::LogCapture log;
    for (const std::string& name : registration.names) {
        engine::GameObject& level = world.context().Instantiate(name);
        EXPECT_NE(level.GetComponent<LevelMessage>(), nullptr) << name;
        EXPECT_NE(level.transform().Find("FinishLine"), nullptr) << name;
        EXPECT_NE(level.transform().Find("Coins"), nullptr) << name;
        world.Step();
    }
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << testing::PrintToString(log.Lines());
}

// Files of the folder the index leaves out on purpose: the stress level, played only by benchmarks.
const char* const kUnlistedLevels[] = {"stress.json"};

// A packaged build sees only the index, a desktop build may list the folder: both must give the same levels in
// the same order, so a level file the index forgets (or names out of order) is caught here.
TEST(ShippedLevels, TheIndexListsEveryLevelFileInFileNameOrder) {
    const std::string folder = ShippedLevelFolder();
    ASSERT_FALSE(folder.empty());
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "index.json"));
    std::vector<std::string> listed;
    std::string error;
    ASSERT_TRUE(ListLevelFiles(folder, listed, error)) << error;
    std::vector<std::string> onDisk;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        const bool unlisted = std::find(std::begin(kUnlistedLevels), std::end(kUnlistedLevels), name) !=
                              std::end(kUnlistedLevels);
        if (item.is_regular_file() && item.path().extension() == ".json" && name != "index.json" && !unlisted)
            onDisk.push_back((std::filesystem::path(folder) / name).string());
    }
    std::sort(onDisk.begin(), onDisk.end());
    EXPECT_EQ(listed, onDisk);
}

// The levels kept out of the list are still valid levels of the game, and stay out of its play.
TEST(ShippedLevels, TheUnlistedLevelsAreValidAndNotPlayed) {
    testing_support::TestWorld world;
    LevelTemplateCatalog catalog;
    RegisterGameTemplates(world.context(), catalog);
    std::vector<std::string> listed;
    std::string error;
    ASSERT_TRUE(ListLevelFiles(ShippedLevelFolder(), listed, error)) << error;
    for (const char* name : kUnlistedLevels) {
        const std::string file = (std::filesystem::path(ShippedLevelFolder()) / name).string();
        EXPECT_EQ(CheckLevelFiles({file}, catalog, stderr), 0) << file;
        EXPECT_EQ(std::count(listed.begin(), listed.end(), file), 0) << file;
    }
}

// The example of docs/levels.md is a valid level (against the stand-ins, which take the values it shows).
TEST(ShippedLevels, TheDocumentedExampleIsValid) {
    std::ifstream in(std::string(DARTBLINK_SOURCE_DIR) + "/docs/levels.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::size_t start = doc.find("```json\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = doc.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    LevelTemplateCatalog catalog;
    level_test::RegisterStandInTemplates(nullptr, catalog);
    LevelErrors errors;
    const auto level = ParseLevelText(doc.substr(start + 8, end - start - 8), "docs/levels.md", catalog, errors);
    ASSERT_TRUE(level) << testing::PrintToString(errors);
    EXPECT_EQ(level->entries.size(), 8u);
}

}  // namespace
