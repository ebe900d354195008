/*
 * Checks the fence walls tool through its exit status and the text it leaves in two streams. The
 * fixture gives each test its own folder and empty streams, and RunOn writes the level text to a
 * file there before calling the tool. Statuses are 0 for success, 1 for a file that cannot be used
 * and 2 for wrong arguments.
 */
#include "fence_walls/fence_walls_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs the tool on a file holding `text`.
class FenceWallsToolTest : public ::testing::Test {
protected:
    // The test's name is part of the path, so tests running at the same time do not share a
    // folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("fence_walls_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::ostringstream out;
    std::ostringstream err;

    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    int RunOn(const std::string& text) {
        const auto file = dir / "level.json";
        std::ofstream(file) << text;
        return RunFenceWallsTool({file.string()}, out, err);
    }
};

TEST_F(FenceWallsToolTest, PrintsTheWallsOfEachPath) {
    const int status = RunOn(R"({"fenceWalls": [
        {"name": "Yard", "close": true, "points": [[0, 0, 0], {"name": "East", "position": [10, 0, 0]}, [10, 0, 10]]},
        {"points": [[0, 0, 0], [5, 0, 0]]}]})");
    EXPECT_EQ(status, 0);
    // Each wall sits at the middle of its two points and is 0.5 longer than the gap: 10 gives
    // 10.500, and the diagonal, 14.142, gives 14.642. Points without a name are called by their
    // index, hence P0 and P2, and a path without one is called "Fence". Two points make no wall,
    // yet the status stays 0.
    EXPECT_EQ(out.str(),
              "fence \"Yard\": 3 points, 3 walls, closed\n"
              "  P0->East  position (5.000, 0.000, 0.000)  yaw 0.000  size (10.500, 10.000, 1.000)\n"
              "  East->P2  position (10.000, 0.000, 5.000)  yaw -90.000  size (10.500, 10.000, 1.000)\n"
              "  P2->P0  position (5.000, 0.000, 5.000)  yaw -45.000  size (14.642, 10.000, 1.000)\n"
              "fence \"Fence\": 2 points, 0 walls\n"
              "  no walls: a path needs at least three points\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(FenceWallsToolTest, BadFilesGiveAMessageAndAFailingStatus) {
    // The third point has only two coordinates, so the message must name index 2.
    EXPECT_EQ(RunOn(R"({"fenceWalls": [{"points": [[0, 0, 0], [1, 0, 0], [2, 0]]}]})"), 1);
    EXPECT_NE(err.str().find("fenceWalls[0]: points[2]: expected [x, y, z]"), std::string::npos) << err.str();
    // The stream keeps earlier text, so it is emptied to let the next check see only its own
    // message.
    err.str("");
    EXPECT_EQ(RunOn("{\"fenceWalls\": ["), 1);
    EXPECT_NE(err.str().find("not valid JSON"), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(RunFenceWallsTool({(dir / "missing.json").string()}, out, err), 1);
    EXPECT_NE(err.str().find("cannot open"), std::string::npos) << err.str();
    // Nothing may reach the normal output in any of the three failures.
    EXPECT_EQ(out.str(), "");
}

TEST_F(FenceWallsToolTest, UsageAndAFileWithoutFences) {
    EXPECT_EQ(RunFenceWallsTool({}, out, err), 2);
    EXPECT_NE(err.str().find("usage: fence_walls LEVEL_FILE"), std::string::npos);
    EXPECT_EQ(RunFenceWallsTool({"a", "b"}, out, err), 2);
    EXPECT_EQ(RunFenceWallsTool({"--help"}, out, err), 0);
    // Drops whatever the help call printed before the next check.
    out.str("");
    // Valid JSON without the fence key counts as success, with a note in the output.
    EXPECT_EQ(RunOn(R"({"level": 1})"), 0);
    EXPECT_NE(out.str().find("no fence walls"), std::string::npos);
}

}  // namespace
