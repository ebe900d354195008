#include "level/file/level_templates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "level/file/level_loader.h"
#include "platform/core/debug.h"
#include "stand_in_templates.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

namespace {

// Splices the arguments into otherwise valid level text with a single coin, so a test varies just
// the name and the coin's template. An empty name omits the "name" key altogether, instead of
// writing an empty string.
std::string Level(const std::string& name, const std::string& coinTemplate = "Coin") {
    std::string text = R"({"ground": [{"position": [0, -1, 0], "size": [10, 1, 10]}],
        "playerStart": {"position": [0, 0, -4]}, "playerEnd": {"position": [0, 0, 4]},
        "finishLine": {"position": [0, 0, 3]},
        "coins": [{"template": ")" + coinTemplate + R"(", "position": [1, 0, 1]}])";
    if (!name.empty()) text += R"(, "name": ")" + name + "\"";
    return text + "}";
}

class LevelTemplatesTest : public testing::Test {
protected:
    LevelTemplatesTest() { level_test::RegisterStandInTemplates(&world_.context(), catalog_); }

    // A parse failure is reported with its errors but does not end the test: an empty description
    // comes back, so the caller needs no null check.
    LevelDescription Parse(const std::string& text, const std::string& file) {
        LevelErrors errors;
        auto level = ParseLevelText(text, file, catalog_, errors);
        EXPECT_TRUE(level) << testing::PrintToString(errors);
        return level ? *level : LevelDescription{};
    }

    testing_support::TestWorld world_;
    LevelTemplateCatalog catalog_;
};

TEST_F(LevelTemplatesTest, EachLevelBecomesATemplateOfItsName) {
    // The second text has no name, so its name comes from the file: "levels/02_two.json" loses its
    // folder and extension and gives "02_two".
    std::vector<LevelDescription> levels{Parse(Level("One"), "a.json"), Parse(Level(""), "levels/02_two.json")};
    const LevelRegistration registration = RegisterLevelTemplates(world_.context(), std::move(levels), catalog_);
    EXPECT_TRUE(registration.errors.empty());
    EXPECT_THAT(registration.names, testing::ElementsAre("One", "02_two"));
    engine::GameObject& level = world_.context().Instantiate("02_two");
    EXPECT_EQ(level.name(), "02_two");
    EXPECT_NE(level.transform().Find("Coins/Coin#1"), nullptr);
}

TEST_F(LevelTemplatesTest, ALevelThatCannotBeATemplateIsLeftOutWithItsReason) {
    LevelTemplateEntry orphan{"Coin_Gold", LevelEntryKind::Coin, {}, {}};
    catalog_.Register(orphan);  // in the catalogue, but the game has made no such template
    std::vector<LevelDescription> levels{Parse(Level("One"), "a.json"), Parse(Level("One"), "b.json"),
                                         Parse(Level("Coin"), "c.json"), Parse(Level("Gold", "Coin_Gold"), "d.json")};
    const LevelRegistration registration = RegisterLevelTemplates(world_.context(), std::move(levels), catalog_);
    EXPECT_THAT(registration.names, testing::ElementsAre("One"));
    EXPECT_THAT(registration.errors,
                testing::ElementsAre(
                    testing::StartsWith("b.json: /name: expected a level name no other level has, found \"One\""),
                    testing::StartsWith("c.json: /name: expected a level name that no template has, found \"Coin\""),
                    testing::StartsWith("d.json: /coins/0/template: expected a template the game has, found "
                                        "\"Coin_Gold\" (the game has not made that template)")));
    EXPECT_FALSE(world_.context().templates().Has("Gold"));
    // The coin template is still the coin, not a level.
    EXPECT_EQ(world_.context().Instantiate("Coin").transform().childCount(), 0);
}

TEST_F(LevelTemplatesTest, FilesOfOneLevelNameKeepTheFirst) {
    testing_support::TempFolder folder;
    const std::string a = (folder.path() / "a.json").string(), b = (folder.path() / "b.json").string();
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before LoadLevelFiles reads it.
    std::ofstream(a) << Level("Same");
    std::ofstream(b) << Level("Same");
    LevelErrors errors;
    const std::vector<LevelDescription> levels = LoadLevelFiles({a, b}, catalog_, errors);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].file, a);
    ASSERT_EQ(errors.size(), 1u);
    // The error begins with the rejected file and ends with the one that holds the name, so both
    // paths are needed to find the clash.
    EXPECT_EQ(errors[0], b + ": /name: expected a level name no other level has, found \"Same\", the name of " + a);
}

TEST(LevelTemplateCatalog, ADefaultALevelFileCouldNotGiveIsTheCataloguesMistake) {
    LevelTemplateCatalog catalog;
    engine::LogCapture log;
    catalog.Register({"Good", LevelEntryKind::Prop,
                      {LevelValueRule::Number("a", 0.0f, 1.0f, 1.0f), LevelValueRule::Text("kind", {"Box"}, "Box")},
                      {}});
    EXPECT_TRUE(log.Lines().empty());
    // Both defaults break their own rule: 2 lies outside 0 to 1, and "Oil" is not among the
    // allowed texts, which are just "Box".
    catalog.Register({"Bad", LevelEntryKind::Prop,
                      {LevelValueRule::Number("a", 0.0f, 1.0f, 2.0f), LevelValueRule::Text("kind", {"Box"}, "Oil")},
                      {}});
    EXPECT_TRUE(log.Contains("the default of Bad's value \"a\" is not of its type or outside its range"));
    EXPECT_TRUE(log.Contains("the default of Bad's value \"kind\""));
    // A bad default is logged, not refused: the entry can still be found.
    EXPECT_NE(catalog.Find("Bad"), nullptr);
}

}  // namespace
