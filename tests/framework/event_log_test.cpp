/*
 * Checks the event log as text on disk. Events are added with chained typed fields, held until the
 * frame ends, and then written as one JSON object per line with the frame number, scaled time and
 * real time in front. Destroying the world also writes what is still held.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/event_log.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// Binary mode keeps the line endings as they are on disk, so the comparison covers them too.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(EventLog, WritesEachFramesEventsAsJsonLinesAtTheEndOfTheFrame) {
    TempFolder folder;
    const auto path = folder.path() / "events.jsonl";
    TestWorld world;
    EventLog& log = EventLog::Of(world.context());
    std::string error;
    ASSERT_TRUE(log.OpenFile(path.string(), error)) << error;

    log.Add("level_loaded").Int("level", 1).Text("template", "Yard \"A\"\\1");  // before the first frame: frame 0
    world.Step();
    log.Add("slow_motion").Bool("on", true);
    world.context().time().SetTimeScale(0.5f);
    log.Add("teleport").Number("x", 1.23449).Number("z", -0.0001);
    EXPECT_EQ(ReadAll(path).find("slow_motion"), std::string::npos) << "nothing is written before the frame ends";
    world.Step(2);
    log.Add("player_died");
    world.Step();

    // The last event shows the clocks apart: one frame at full speed and two at half speed give
    // 0.017 + 2 * 0.0083 = 0.033 scaled, but 0.050 real. Numbers have three decimals, and -0.0001
    // comes out as 0.000 without a minus sign.
    EXPECT_EQ(ReadAll(path),
              "{\"frame\":0,\"t\":0.000,\"rt\":0.000,\"event\":\"level_loaded\",\"level\":1,"
              "\"template\":\"Yard \\\"A\\\"\\\\1\"}\n"
              "{\"frame\":0,\"t\":0.017,\"rt\":0.017,\"event\":\"slow_motion\",\"on\":true}\n"
              "{\"frame\":0,\"t\":0.017,\"rt\":0.017,\"event\":\"teleport\",\"x\":1.234,\"z\":0.000}\n"
              "{\"frame\":2,\"t\":0.033,\"rt\":0.050,\"event\":\"player_died\"}\n");
}

TEST(EventLog, IsOffUntilOpenedAndWritesWhatIsPendingWhenItGoes) {
    TempFolder folder;
    const auto path = folder.path() / "events.jsonl";
    {
        TestWorld world;
        EventLog& log = EventLog::Of(world.context());
        log.Add("money").Int("total", 5).Int("delta", 5);  // nowhere to go: dropped
        std::string error;
        ASSERT_TRUE(log.OpenFile(path.string(), error));
        // No frame follows, so this line reaches the file only because the world goes out of
        // scope.
        log.Add("finish_entered");
    }
    EXPECT_EQ(ReadAll(path), "{\"frame\":0,\"t\":0.000,\"rt\":0.000,\"event\":\"finish_entered\"}\n");

    TestWorld world;
    std::string error;
    // The folder "no" does not exist, so opening fails and the reason is returned through the
    // error text.
    EXPECT_FALSE(EventLog::Of(world.context()).OpenFile((folder.path() / "no" / "such.jsonl").string(), error));
    EXPECT_NE(error.find("cannot write the event log"), std::string::npos);
}
