#include "level/file/level_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "stand_in_templates.h"

namespace {

using nlohmann::json;

// A small valid level; each bad case below spoils it in one place.
json GoodLevel() {
    return json::parse(R"({
        "name": "Small",
        "ground": [{"position": [0, -1, 0], "size": [20, 1, 40]}],
        "walls": [{"position": [-10, 0, 0], "size": [0.5, 2, 40]}],
        "playerStart": {"position": [0, 0, -15]},
        "playerEnd": {"position": [0, 0, 18], "yaw": 180},
        "finishLine": {"position": [0, 0, 15]},
        "fenceWalls": [{"points": [[5, 0, 0], [8, 0, 0], [8, 0, 3]]}],
        "enemies": [{"template": "Enemy_SecondType", "position": [2, 0, 5], "values": {"traceDistance": 9}}],
        "props": [{"template": "Broke_Oil", "position": [-3, 0, 6]}],
        "coins": [{"template": "Coin", "position": [0, 0.5, 2]}, {"template": "Coin", "position": [1, 0.5, 2]}]
    })");
}

// One row of the table of mistakes. A row sets either spoil or text and leaves the other null. The
// pointer is compared in full, while expected and found are fragments, so that a row needs to name
// just the telling part of a message.
struct BadLevel {
    const char* what;
    std::function<void(json&)> spoil;  // or, when null, the whole text is `text`
    const char* text;
    const char* pointer;
    const char* expected;  // a fragment of what was expected
    const char* found;     // a fragment of what was found
};

class LevelLoaderTest : public testing::Test {
protected:
    // Parsing needs the catalogue alone, so no context is passed.
    LevelLoaderTest() { level_test::RegisterStandInTemplates(nullptr, catalog_); }

    std::optional<LevelDescription> Parse(const std::string& text, LevelErrors& errors) {
        // The file name is used for messages and, when the level has no name, for its name; the
        // text itself comes from the argument.
        return ParseLevelText(text, "levels/small.json", catalog_, errors);
    }

    LevelTemplateCatalog catalog_;
};

TEST_F(LevelLoaderTest, TheGoodLevelIsValid) {
    LevelErrors errors;
    // The table of bad files rests on this: if the unspoilt level had an error of its own, every
    // spoilt copy would report more than one.
    const auto level = Parse(GoodLevel().dump(), errors);
    ASSERT_TRUE(level) << testing::PrintToString(errors);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelLoaderTest, EachBadFileGivesItsOneErrorLineAndNoLevel) {
    // Forty nested lists go well past the limit. The string must outlive the table, which keeps a
    // bare pointer to its characters; the same holds for deepPointer.
    const std::string deep = R"({"tips": [{"template": "MsgTips", "position": [0, 0, 0], "values": {"x": )" +
                             std::string(40, '[') + std::string(40, ']') + "}}]}";
    std::string deepPointer = "/tips/0/values/x";
    // Counting the level as 1, the tips list is 2, the entry 3, its values 4 and the outermost
    // list under x 5. Twenty-seven steps further down is 5 + 27 = 32, the deepest level allowed,
    // and that is where the error points.
    for (int i = 0; i < 27; ++i) deepPointer += "/0";
    // Mistakes that a json value cannot hold, such as broken syntax or a key given twice, come
    // first as plain text; the others change the good level. In the first row the text is 12
    // characters long, so the error is at column 13, just past its end. In the changes, braces
    // follow the json library's rule: a list of pairs that start with a text becomes an object, as
    // in {{"propType", "Crate"}}, and any other list, such as {1, 2}, becomes an array.
    const BadLevel cases[] = {
        {"not JSON", nullptr, "{\"ground\": [", "/ground", "valid JSON",
         "a syntax error at line 1, column 13 (unexpected end of input; expected '[', '{', or a literal)"},
        {"cut short in a list", nullptr, "{\"ground\": [{\"position\": [0, 0, 0]},\n  {\"size\": [1, 1,", "/ground/1/size/1",
         "valid JSON", "line 2"},
        {"not UTF-8", nullptr, "{\"name\": \"\xff\"}", "/name", "valid JSON", "ill-formed UTF-8 byte; last read: '\"?'"},
        {"a number beyond any float", nullptr, "{\"walls\": [{\"yaw\": 1e999}]}", "/walls/0/yaw", "valid JSON",
         "a number too large to read (number overflow parsing '1e999')"},
        {"a key twice", nullptr, "{\"name\": \"a\", \"name\": \"b\"}", "/name", "each key once", "\"name\" twice"},
        {"nested too deep", nullptr, deep.c_str(), deepPointer.c_str(), "at most 32 levels of nesting", "deeper"},
        {"a list for a level", nullptr, "[1, 2]", "/", "a level (a JSON object)", "a list of 2 items"},
        {"an unknown key", [](json& j) { j["enemys"] = json::array(); }, nullptr, "/enemys", "one of the keys name,",
         "the unknown key \"enemys\""},
        {"no ground", [](json& j) { j.erase("ground"); }, nullptr, "/ground", "a list of ground boxes",
         "nothing (it is required)"},
        {"empty ground", [](json& j) { j["ground"] = json::array(); }, nullptr, "/ground", "at least one ground box",
         "an empty list"},
        {"a negative size", [](json& j) { j["ground"][0]["size"][0] = -1; }, nullptr, "/ground/0/size",
         "[x, y, z] with numbers from 0.01 to 1000", "the number -1 at /ground/0/size/0"},
        {"a size as text", [](json& j) { j["walls"][0]["size"] = "big"; }, nullptr, "/walls/0/size", "[x, y, z]",
         "the text \"big\""},
        {"a wall far away", [](json& j) { j["walls"][0]["position"][2] = 1e6; }, nullptr, "/walls/0/position",
         "from -10000 to 10000", "the number 1e+06 at /walls/0/position/2"},
        {"a yaw as text", [](json& j) { j["walls"][0]["yaw"] = "left"; }, nullptr, "/walls/0/yaw",
         "a number from -720 to 720", "the text \"left\""},
        {"a colour too bright", [](json& j) { j["walls"][0]["color"] = {1, 2, 0}; }, nullptr, "/walls/0/color",
         "[r, g, b] with numbers from 0 to 1", "the number 2"},
        {"a box key misspelt", [](json& j) { j["walls"][0]["colour"] = {1, 1, 1}; }, nullptr, "/walls/0/colour",
         "one of the keys name, position, size, yaw, color", "\"colour\""},
        {"no player start", [](json& j) { j.erase("playerStart"); }, nullptr, "/playerStart",
         "the player's start point", "nothing"},
        {"an end point of two numbers", [](json& j) { j["playerEnd"]["position"] = {0, 0}; }, nullptr,
         "/playerEnd/position", "[x, y, z]", "a list of 2 items"},
        {"no finish line", [](json& j) { j.erase("finishLine"); }, nullptr, "/finishLine", "the finish line",
         "nothing"},
        {"a coin for a finish line", [](json& j) { j["finishLine"]["template"] = "Coin"; }, nullptr,
         "/finishLine/template", "a template for a finish line (FinishLine)", "\"Coin\", a template for a coin"},
        {"an unknown enemy", [](json& j) { j["enemies"][0]["template"] = "Enemy_FifthType"; }, nullptr,
         "/enemies/0/template", "a template for an enemy (Enemy_FourthType, Enemy_SecondType)",
         "\"Enemy_FifthType\""},
        {"an enemy without a template", [](json& j) { j["enemies"][0].erase("template"); }, nullptr,
         "/enemies/0/template", "a template for an enemy", "nothing"},
        {"a coin without a place", [](json& j) { j["coins"][1].erase("position"); }, nullptr, "/coins/1/position",
         "[x, y, z]", "nothing"},
        {"a value the template does not take", [](json& j) { j["enemies"][0]["values"]["traceDistanse"] = 3; },
         nullptr, "/enemies/0/values/traceDistanse", "a value Enemy_SecondType takes (traceDistance,",
         "the unknown value \"traceDistanse\""},
        {"a value out of its range", [](json& j) { j["enemies"][0]["values"]["traceDistance"] = -2; }, nullptr,
         "/enemies/0/values/traceDistance", "a number from 0 to 100", "the number -2"},
        {"a fraction for a whole number", [](json& j) { j["enemies"][0]["values"]["m_Damage"] = 2.5; }, nullptr,
         "/enemies/0/values/m_Damage", "a whole number from 0 to 1000", "the number 2.5"},
        {"a number as text", [](json& j) { j["enemies"][0]["values"]["tarceSpeed"] = "fast"; }, nullptr,
         "/enemies/0/values/tarceSpeed", "a number", "the text \"fast\""},
        {"a text not among the choices", [](json& j) { j["props"][0]["values"] = {{"propType", "Crate"}}; }, nullptr,
         "/props/0/values/propType", "one of \"Box\", \"Oil\", \"Wall\"", "the text \"Crate\""},
        {"a number for true or false", [](json& j) { j["props"][0]["values"] = {{"isRandomRot", 1}}; }, nullptr,
         "/props/0/values/isRandomRot", "true or false", "the number 1"},
        {"a vector of text", [](json& j) { j["props"][0]["values"] = {{"force", {0, "up", 0}}}; }, nullptr,
         "/props/0/values/force", "[x, y, z] with numbers from -100 to 100", "the text \"up\" at /props/0/values/force/1"},
        {"values that are not an object", [](json& j) { j["coins"][0]["values"] = {1, 2}; }, nullptr,
         "/coins/0/values", "an object of values", "a list of 2 items"},
        {"a value for a template that takes none", [](json& j) { j["finishLine"]["values"] = {{"glow", true}}; },
         nullptr, "/finishLine/values/glow", "no values (FinishLine takes none)", "\"glow\""},
        {"one id twice", [](json& j) { j["coins"][0]["id"] = "gold"; j["props"][0]["id"] = "gold"; }, nullptr,
         "/coins/0/id", "an id no other entry has", "\"gold\", the id of /props/0"},
        {"an id another entry has by default", [](json& j) { j["props"][0]["id"] = "Coin#2"; }, nullptr,
         "/props/0/id", "an id no other entry has", "\"Coin#2\", the default id of /coins/1"},
        {"an empty id", [](json& j) { j["coins"][0]["id"] = ""; }, nullptr, "/coins/0/id", "a text of 1 to 64",
         "an empty text"},
        {"an id with a line break", [](json& j) { j["coins"][0]["id"] = "a\nb"; }, nullptr, "/coins/0/id",
         "without control characters", "\"a\\u000ab\""},
        {"a name too long", [](json& j) { j["name"] = std::string(65, 'x'); }, nullptr, "/name", "a text of 1 to 64",
         "a text of 65 bytes"},
        {"too many coins",
         [](json& j) {
             j["coins"] = json::array();
             // One more than the limit of 1000. The coins are otherwise valid and get different
             // default ids, so the length is the single mistake.
             for (int i = 0; i < 1001; ++i) j["coins"].push_back({{"template", "Coin"}, {"position", {0, 0, 0}}});
         },
         nullptr, "/coins", "of at most 1000 items", "a list of 1001 items"},
        {"a fence of two points", [](json& j) { j["fenceWalls"][0]["points"].erase(2); }, nullptr,
         "/fenceWalls/0/points", "at least 3 points", "a list of 2 items"},
        {"a fence point of text", [](json& j) { j["fenceWalls"][0]["points"][1] = "here"; }, nullptr,
         "/fenceWalls/0/points/1", "[x, y, z] or {\"name\", \"position\"}", "the text \"here\""},
        {"a fence of no height", [](json& j) { j["fenceWalls"][0]["size"] = {1, 0}; }, nullptr,
         "/fenceWalls/0/size/1", "a number from 0.01 to 1000", "the number 0"},
        {"a fence key misspelt", [](json& j) { j["fenceWalls"][0]["closed"] = true; }, nullptr,
         "/fenceWalls/0/closed", "one of the keys name, size, bareSize, close, points", "\"closed\""},
    };
    for (const BadLevel& c : cases) {
        // A std::string may not be made from a null pointer, and rows with a spoil function have
        // no text.
        std::string text = c.text ? c.text : "";
        if (c.spoil) {
            // Every row starts from a fresh level, so the mistakes do not add up from row to row.
            json level = GoodLevel();
            c.spoil(level);
            text = level.dump();
        }
        LevelErrors errors;
        EXPECT_FALSE(Parse(text, errors)) << c.what;
        // Exactly one line means that a mistake causes no follow-up errors; an unknown enemy
        // template, for instance, must not also bring complaints about that enemy's values. It has
        // to be an ASSERT because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u) << c.what << ": " << testing::PrintToString(errors);
        // Going on to ": expected " fixes where the pointer ends, so "/walls/0" would not pass for
        // "/walls/0/yaw".
        const std::string head = std::string("levels/small.json: ") + c.pointer + ": expected ";
        EXPECT_THAT(errors[0], testing::StartsWith(head)) << c.what;
        EXPECT_THAT(errors[0], testing::HasSubstr(c.expected)) << c.what;
        // Searches from ", found " onwards, so that a fragment which also occurs in the expected
        // part does not count. If that marker is missing, substr throws and the test fails.
        EXPECT_THAT(errors[0].substr(errors[0].find(", found ")), testing::HasSubstr(c.found)) << c.what;
    }
}

TEST_F(LevelLoaderTest, EveryProblemOfAFileIsListedUpToALimit) {
    json level = GoodLevel();
    // Two bad values in one object plus the yaw below make the three errors; parsing goes on after
    // the first one.
    level["enemies"][0]["values"] = {{"traceDistance", -1}, {"m_Damage", 0.5}};
    level["walls"][0]["yaw"] = "left";
    LevelErrors errors;
    EXPECT_FALSE(Parse(level.dump(), errors));
    EXPECT_EQ(errors.size(), 3u) << testing::PrintToString(errors);

    level = GoodLevel();
    // A hundred unknown keys are far more than is reported: 40 errors, then one closing line
    // saying that more were found, which makes 41.
    for (int i = 0; i < 100; ++i) level["key" + std::to_string(i)] = i;
    // The list is used again, and the count below must cover the second parse alone.
    errors.clear();
    EXPECT_FALSE(Parse(level.dump(), errors));
    ASSERT_EQ(errors.size(), 41u);
    EXPECT_THAT(errors.back(), testing::HasSubstr("found more"));
}

TEST_F(LevelLoaderTest, DefaultsFillWhatTheFileLeavesOut) {
    LevelErrors errors;
    const auto level = Parse(GoodLevel().dump(), errors);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->name, "Small");
    // Boxes without a name are numbered from 1, with the word taken from the kind of box.
    EXPECT_EQ(level->ground[0].name, "Ground#1");
    EXPECT_EQ(level->walls[0].name, "Wall#1");
    // A missing colour stays unset in the description instead of being replaced by a default one.
    EXPECT_FALSE(level->walls[0].color);
    EXPECT_EQ(level->playerStart.yaw, 0.0f);
    EXPECT_EQ(level->playerEnd.yaw, 180.0f);
    ASSERT_EQ(level->fenceWalls.size(), 1u);
    EXPECT_EQ(level->fenceWalls[0].name, "Fence");
    // Fence points are numbered from 0, unlike boxes and entries, so the third point is P2.
    EXPECT_EQ(level->fenceWalls[0].points[2].name, "P2");

    // The finish line first, then the lists in their order; ids count per template from 1.
    ASSERT_EQ(level->entries.size(), 5u);
    EXPECT_EQ(level->entries[0].templateName, "FinishLine");
    EXPECT_EQ(level->entries[0].id, "FinishLine#1");
    EXPECT_EQ(level->entries[1].id, "Enemy_SecondType#1");
    // The pointer uses the position in the file's list, from 0, while the id counts from 1. It
    // allows later messages to name the place in the file.
    EXPECT_EQ(level->entries[1].pointer, "/enemies/0");
    // The prop is entry 2, so the coins start at 3.
    EXPECT_EQ(level->entries[3].id, "Coin#1");
    EXPECT_EQ(level->entries[4].id, "Coin#2");

    // Every value the template takes, in its declared order: the file's, else the default.
    const LevelValues& enemy = level->entries[1].values;
    // The file sets just one of the five values; the other four come from the template's defaults.
    ASSERT_EQ(enemy.items().size(), 5u);
    EXPECT_EQ(enemy.items()[0].first, "traceDistance");
    EXPECT_EQ(enemy.Number("traceDistance"), 9.0f);
    EXPECT_EQ(enemy.Number("attackDistance"), 1.2f);
    EXPECT_EQ(enemy.Integer("m_Damage"), 1);
    // This prop has no "values" at all in the file, and still gets the defaults.
    EXPECT_EQ(level->entries[2].values.Text("propType"), "Oil");
}

TEST_F(LevelLoaderTest, ALevelWithoutANameIsNamedAfterItsFile) {
    json level = GoodLevel();
    level.erase("name");
    LevelErrors errors;
    const auto parsed = ParseLevelText(level.dump(), "some/where/02_bridge.json", catalog_, errors);
    ASSERT_TRUE(parsed);
    // The folders and the ending are dropped, but the number in front, which sorts the files,
    // stays in the name.
    EXPECT_EQ(parsed->name, "02_bridge");
}

TEST_F(LevelLoaderTest, AFileThatCannotBeReadIsOneError) {
    LevelErrors errors;
    // The path must not exist relative to the working directory. With no content to point into,
    // the error uses "/", the same pointer as for a mistake in the level as a whole.
    EXPECT_FALSE(LoadLevelFile("no/such/level.json", catalog_, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::StartsWith("no/such/level.json: /: expected a level file, found no file"));
}

}  // namespace
