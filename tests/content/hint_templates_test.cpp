/*
 * Checks that hint templates, the arrow marks and tips of a level, are parsed, built and
 * validated. The first test takes its hints from the documentation, so the example there is held
 * to what the loader accepts, and follows them from text through parsing and registration to an
 * instantiated level. The second feeds in faulty hints and looks for the place of each fault in
 * the errors. Both fill the catalog before parsing, since the parser checks templates and values
 * against it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/game_templates.h"
#include "content/hint_templates.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "ui/arrow_mark.h"
#include "ui/msg_tips.h"
#include "ui/world_ui_follow_obj.h"

using testing_support::TestWorld;

namespace {

// A level around `hints` (the text of "arrowMarks" and "tips" keys).
std::string LevelWith(const std::string& hints) {
    // The fixed part ends in a comma and the closing brace is added last, so `hints` must be at
    // least one key with its value, without outer braces or a trailing comma.
    return R"({"ground": [{"position": [0, -1, 0], "size": [10, 1, 40]}], "playerStart": {"position": [0, 0, -15]},
               "playerEnd": {"position": [0, 0, 18]}, "finishLine": {"position": [0, 0, 16]}, )" +
           hints + "}";
}

// Returns the text inside the first bare code fence after the "Hints" heading, or an empty string
// if the file, heading or fence is not found. A language name after the opening backticks would
// make the search pass over that fence.
std::string DocumentedHints() {
    std::ifstream in(std::string(DARTBLINK_SOURCE_DIR) + "/docs/levels.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const std::size_t section = doc.find("## Hints");
    const std::size_t start = doc.find("```\n", section);
    const std::size_t end = doc.find("```", start + 4);
    if (section == std::string::npos || start == std::string::npos || end == std::string::npos) return "";
    // Four characters are skipped, three backticks and the newline: with start 100 and end 150,
    // the 46 characters from 104 on.
    return doc.substr(start + 4, end - start - 4);
}

}  // namespace

TEST(HintTemplates, TheDocumentedHintsAreValidAndBuildWithTheirValues) {
    TestWorld world;
    LevelTemplateCatalog catalog;
    RegisterGameTemplates(world.context(), catalog);
    const std::string hints = DocumentedHints();
    ASSERT_FALSE(hints.empty());
    LevelErrors errors;
    auto level = ParseLevelText(LevelWith(hints), "hints.json", catalog, errors);
    ASSERT_TRUE(level) << testing::PrintToString(errors);
    std::vector<LevelDescription> levels;
    levels.push_back(std::move(*level));
    // Registering turns the parsed level into a template, and the name it returns is what
    // Instantiate needs; at(0) throws if there is none.
    const std::string name = RegisterLevelTemplates(world.context(), std::move(levels), catalog).names.at(0);
    engine::GameObject& instance = world.context().Instantiate(name);

    // The names and values expected from here on depend on the documented example, so a change
    // there may need one here.
    engine::Transform* mark = instance.transform().Find("ArrowMarks/yard-first-mark");
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->gameObject().activeSelf()) << "nobody showed it yet (and nothing is stored here)";
    EXPECT_FLOAT_EQ(mark->gameObject().GetComponent<ArrowMark>()->rotateSpeed, 45.0f);
    EXPECT_EQ(mark->Find("Tip/Text")->gameObject().GetComponent<engine::Text>()->text, "This way");

    engine::Transform* tip = instance.transform().Find("Tips/yard-pen-tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Find("Tip/Text")->gameObject().GetComponent<engine::Text>()->text, "A coin inside");
    EXPECT_FLOAT_EQ(tip->gameObject().GetComponent<MsgTips>()->maxScale, 0.05f);

    engine::Transform* sign = instance.transform().Find("Tips/SignTips#1");
    ASSERT_NE(sign, nullptr);
    EXPECT_NE(sign->gameObject().GetComponent<WorldUIFollowObj>(), nullptr);
    EXPECT_FLOAT_EQ(sign->Find("Tip")->localScale().x, 0.06f);
}

// One level holds three separate faults, and all must be reported by a single parse rather than
// just the first.
TEST(HintTemplates, ValuesOutOfRangeOrUnknownAreNamedInTheErrors) {
    TestWorld world;
    LevelTemplateCatalog catalog;
    RegisterGameTemplates(world.context(), catalog);
    LevelErrors errors;
    auto level =
        ParseLevelText(LevelWith(R"("tips": [{"template": "MsgTips", "position": [0, 0, 0], "values": {"maxScale": 2}},
                              {"template": "ArrowMark", "position": [0, 0, 1]}],
                     "arrowMarks": [{"template": "ArrowMark", "position": [0, 0, 2], "values": {"speed": 1}}])"),
                       "bad.json", catalog, errors);
    EXPECT_FALSE(level);
    // Only the paths are searched for, so messages can be reworded or reordered freely. Indexes
    // count from 0: /tips/1 is the second tip.
    const std::string all = testing::PrintToString(errors);
    EXPECT_NE(all.find("/tips/0/values/maxScale"), std::string::npos) << all;
    EXPECT_NE(all.find("/tips/1/template"), std::string::npos) << "an arrow mark is no tip: " << all;
    EXPECT_NE(all.find("/arrowMarks/0/values/speed"), std::string::npos) << all;
}
