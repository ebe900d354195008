/*
 * Gives JSON to the fence parsers and checks the fields, defaults and error texts that come back.
 * ParseFenceWallEntry takes one value that is already parsed, while ParseFenceWallEntries takes
 * the raw text of a level file and collects its list; both return false and fill `error` on bad
 * input. One parsed entry goes on to BuildFenceWall, which makes the walls under a given parent.
 */
#include "props/fence_wall_entry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/physics/box_collider.h"
#include "props/fence_wall.h"
#include "support/test_world.h"

namespace {

using engine::Vector3;

TEST(FenceWallEntry, ReadsAFullEntryAndBuildsItsWalls) {
    // Mixes both forms of a point, a bare position and an object with a name. A bareSize of 0 is
    // the smallest value accepted.
    const char* text = R"({
        "name": "Yard", "size": [2, 5], "bareSize": 0, "close": true,
        "points": [[0, 0, 0], {"name": "Gate", "position": [10, 0, 0]}, [10, 0, 10]]
    })";
    FenceWallEntry entry;
    std::string error;
    ASSERT_TRUE(ParseFenceWallEntry(nlohmann::json::parse(text), entry, error)) << error;
    EXPECT_EQ(entry.name, "Yard");
    EXPECT_EQ(entry.size.x, 2.0f);
    EXPECT_EQ(entry.size.y, 5.0f);
    EXPECT_EQ(entry.bareSize, 0.0f);
    EXPECT_TRUE(entry.isClose);
    ASSERT_EQ(entry.points.size(), 3u);
    EXPECT_EQ(entry.points[1].name, "Gate");
    // A point without a name gets P and its index counted from 0, so the third is P2.
    EXPECT_EQ(entry.points[2].name, "P2");

    testing_support::TestWorld world;
    engine::GameObject& level = world.Create("Level");
    level.transform().SetPosition({0.0f, 0.0f, 100.0f});
    engine::GameObject& built = BuildFenceWall(world.context(), entry, &level.transform());
    EXPECT_EQ(built.name(), "Yard");
    EXPECT_EQ(built.transform().parent(), &level.transform());
    engine::Transform* walls = built.transform().Find(FenceWall::kContainerName);
    ASSERT_NE(walls, nullptr);
    // Three points make three walls because the fence is closed: P0 to Gate, Gate to P2, and P2
    // back to P0.
    ASSERT_EQ(walls->childCount(), 3);
    EXPECT_EQ(walls->GetChild(0).name(), "P0->Gate");
    EXPECT_EQ(walls->GetChild(2).name(), "P2->P0");
    // Points are placed relative to the level.
    const Vector3 centre = walls->GetChild(0).position();
    // Midway between x = 0 and x = 10; the z of 100 comes from the level.
    EXPECT_NEAR(centre.x, 5.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 100.0f, 1e-4f);
    // The collider's x is the wall's length, 10 m between the two points. The entry gives
    // thickness before height, so its [2, 5] ends up as z = 2 and y = 5.
    EXPECT_EQ(walls->GetChild(0).gameObject().GetComponent<engine::BoxCollider>()->size(),
              (Vector3{10.0f, 5.0f, 2.0f}));
}

TEST(FenceWallEntry, DefaultsFillWhatAnEntryLeavesOut) {
    FenceWallEntry entry;
    std::string error;
    // Only "points" is required, and even an empty list will do.
    ASSERT_TRUE(ParseFenceWallEntry(nlohmann::json::parse(R"({"points": []})"), entry, error));
    EXPECT_EQ(entry.name, "Fence");
    EXPECT_EQ(entry.size.x, 1.0f);
    EXPECT_EQ(entry.size.y, 10.0f);
    EXPECT_EQ(entry.bareSize, 0.5f);
    EXPECT_FALSE(entry.isClose);
}

TEST(FenceWallEntry, BadEntriesSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text has one mistake, and the message need only occur somewhere in the error. The
    // misspelt keys are deliberate: if unknown keys were ignored, "clsoe" would quietly leave the
    // fence open.
    const Case cases[] = {
        {R"([1, 2])", "expected an object"},
        {R"({"name": "Yard"})", "missing \"points\""},
        {R"({"points": {"a": 1}})", "points: expected a list"},
        {R"({"points": [[0, 0, 0], [1, 2]]})", "points[1]: expected [x, y, z]"},
        {R"({"points": [[0, 0, "x"]]})", "points[0]: expected [x, y, z]"},
        {R"({"points": [{"name": "A"}]})", "points[0]: missing \"position\""},
        {R"({"points": [{"nmae": "A", "position": [0, 0, 0]}]})", "points[0]: unknown key \"nmae\""},
        {R"({"points": [7]})", "points[0]: expected [x, y, z] or"},
        {R"({"points": [], "size": [0, 10]})", "size: expected [thickness, height]"},
        {R"({"points": [], "size": [1]})", "size: expected [thickness, height]"},
        {R"({"points": [], "bareSize": -1})", "bareSize: expected a number of 0 or more"},
        {R"({"points": [], "close": "yes"})", "close: expected true or false"},
        {R"({"points": [], "clsoe": true})", "unknown key \"clsoe\""},
        {R"({"points": [], "name": ""})", "name: expected a non-empty text"},
    };
    for (const Case& c : cases) {
        // New for each case, so an error left by the case before cannot match.
        FenceWallEntry entry;
        std::string error;
        EXPECT_FALSE(ParseFenceWallEntry(nlohmann::json::parse(c.text), entry, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
    }
}

TEST(FenceWallEntry, ReadsTheListOfALevelFile) {
    std::vector<FenceWallEntry> entries;
    std::string error;
    // A level file without "fenceWalls" is valid and gives an empty list.
    ASSERT_TRUE(ParseFenceWallEntries(R"({"level": 3})", entries, error));
    EXPECT_TRUE(entries.empty());
    ASSERT_TRUE(
        ParseFenceWallEntries(R"({"fenceWalls": [{"points": []}, {"name": "B", "points": []}]})", entries, error));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].name, "B");

    // The first entry is good, but one bad entry fails the whole list. The vector still held two
    // entries from the call above, so it must be emptied as well.
    EXPECT_FALSE(ParseFenceWallEntries(R"({"fenceWalls": [{"points": []}, {"points": 3}]})", entries, error));
    // The path is built from the outside in: the index in the list, then the field, then what was
    // expected.
    EXPECT_EQ(error, "fenceWalls[1]: points: expected a list of points");
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(ParseFenceWallEntries(R"({"fenceWalls": 3})", entries, error));
    EXPECT_EQ(error, "fenceWalls: expected a list of entries");
    EXPECT_FALSE(ParseFenceWallEntries(R"([])", entries, error));
    // 1e400 is beyond the range of a double (about 1.8e308), so it is refused while the text is
    // parsed and gets the same prefix as the cut-off text below.
    EXPECT_FALSE(ParseFenceWallEntries(R"({"fenceWalls": [{"points": [[1e400, 0, 0]]}]})", entries, error));
    // Searching backward from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(error.rfind("not valid JSON", 0), 0u) << error;
    EXPECT_FALSE(ParseFenceWallEntries(R"({"fenceWalls": [)", entries, error));
    EXPECT_EQ(error.rfind("not valid JSON", 0), 0u) << error;
}

}  // namespace
