/*
 * Checks how analytics events travel from a call on the service to a line in the log file and back
 * through the reader. An event waits as pending until Initialize() has been called and the sink
 * can take it; without a folder it is delivered to memory only. Open() picks the folder and loads
 * the settings, and may be called again later to move to a folder that works. The tests give each
 * case its own temporary folder and world, and use LogCapture to check what is said, and what is
 * kept out, in the log.
 */
#include "platform/analytics/analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/analytics_json.h"
#include "platform/analytics/json_lines_sink.h"
#include "platform/core/debug.h"
#include "support/temp_folder.h"
#include "support/test_world.h"

using engine::Analytics;
using engine::AnalyticsEvent;
using engine::ProgressionStatus;
using testing_support::TempFolder;
using testing_support::TestWorld;

namespace {

// Returns the raw lines without their newlines, so a test can see cut or foreign lines that the
// event reader would skip. A file that cannot be opened gives an empty list.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(Analytics, EventsAreJsonLinesInTheDataFolderAndReadBack) {
    TempFolder folder;
    TestWorld world;
    auto& analytics = world.context().Service<Analytics>();
    // A fixed clock makes the "utc" field predictable, so whole lines can be compared as text. It
    // is set before Initialize(), which already writes the first stamped event.
    analytics.SetClock([] { return std::string("2026-01-31T12:00:00Z"); });
    analytics.Open(folder.path());
    analytics.Initialize();
    // Moves the world's clock on, so the progressions carry "time":0.5 while the initialize event
    // before them has 0.0.
    world.StepSeconds(0.5);
    analytics.NewProgressionEvent(ProgressionStatus::Start, "Tutorial", "None");
    analytics.NewProgressionEvent(ProgressionStatus::Complete, "Tutorial", "None", 200);

    const auto file = folder.path() / engine::JsonLinesSink::kFileName;
    // The service is still open here, so each event must reach the file as it is delivered and not
    // wait in a buffer until shutdown.
    const auto lines = Lines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"seq":1,"event":"initialize","time":0.0,"utc":"2026-01-31T12:00:00Z"})");
    EXPECT_EQ(lines[2], R"({"seq":3,"event":"progression","status":"complete","progression01":"Tutorial",)"
                        R"("progression02":"None","score":200,"time":0.5,"utc":"2026-01-31T12:00:00Z"})");

    const auto events = engine::ReadAnalyticsLog(file);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, AnalyticsEvent::Kind::Initialize);
    EXPECT_EQ(events[1].status, ProgressionStatus::Start);
    EXPECT_EQ(events[1].progression01, "Tutorial");
    // An absent score stays absent when read back and does not turn into 0.
    EXPECT_FALSE(events[1].score.has_value());
    EXPECT_EQ(events[2].status, ProgressionStatus::Complete);
    EXPECT_EQ(events[2].score, 200);
    EXPECT_DOUBLE_EQ(events[2].time, 0.5);

    // A later run appends; a line cut short by a killed process is skipped by the reader.
    {
        // Deliberately written without a newline at the end, which is the state a write cut off
        // halfway leaves behind.
        std::ofstream out(file, std::ios::app);
        out << R"({"seq":4,"event":"progre)";
    }
    std::size_t skipped = 0;
    EXPECT_EQ(engine::ReadAnalyticsLog(file, &skipped).size(), 3u);
    EXPECT_EQ(skipped, 1u);

    // The next run's events start on a line of their own instead of joining the cut one.
    TestWorld next;
    auto& again = next.context().Service<Analytics>();
    again.Open(folder.path());
    again.Initialize();
    again.NewProgressionEvent(ProgressionStatus::Start, "Level2", "None");
    // Three events from the first run and two from the second make five, with the cut line
    // skipped. The counter still held 1 from the previous read and is 1 again, so the reader sets
    // it and does not add to it.
    const auto all = engine::ReadAnalyticsLog(file, &skipped);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(skipped, 1u);
    EXPECT_EQ(all[3].kind, AnalyticsEvent::Kind::Initialize);
    EXPECT_EQ(all[4].progression01, "Level2");
    // Three lines, the cut one and two new ones make six: ending the cut line adds no blank line.
    EXPECT_EQ(Lines(file).size(), 6u);
}

TEST(Analytics, EventsBeforeInitialisationWaitForIt) {
    TestWorld world;
    engine::LogCapture log;
    auto& analytics = world.context().Service<Analytics>();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "A", "1");
    EXPECT_EQ(analytics.pendingCount(), 1u);
    EXPECT_TRUE(analytics.delivered().empty());
    analytics.Initialize();
    // The repeated call must do nothing: there is still one initialize event and, as the last
    // check shows, one log line.
    analytics.Initialize();
    ASSERT_EQ(analytics.delivered().size(), 2u);
    EXPECT_EQ(analytics.delivered()[0].kind, AnalyticsEvent::Kind::Initialize);
    EXPECT_EQ(analytics.delivered()[0].sequence, 1);
    EXPECT_EQ(analytics.delivered()[1].progression01, "A");
    // The progression was sent first but is numbered 2, after the initialize event. Sequence
    // numbers therefore follow the order of delivery, not the order of the calls.
    EXPECT_EQ(analytics.delivered()[1].sequence, 2);
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"analytics: initialised; events go to memory only (no data folder)"}));
}

TEST(Analytics, AnUnwritableFolderKeepsTheEventsUntilItWorks) {
    TempFolder folder;
    // A regular file where a folder is needed makes the sink fail for every user; permission bits
    // would not stop a test run as root. The temporary stream closes at the end of the statement,
    // so the file exists before Open().
    std::ofstream(folder.path() / "file") << "a file where the folder should be";
    TestWorld world;
    engine::LogCapture log;
    auto& analytics = world.context().Service<Analytics>();
    analytics.Open(folder.path() / "file");
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "A", "1");
    // The initialize event and the progression both wait, since neither could be written.
    EXPECT_EQ(analytics.pendingCount(), 2u);
    EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), 1u) << "one line for the whole run of failures";

    // This folder does not exist yet, so opening it has to create it. It also writes the waiting
    // events at once and in their order, with no second Initialize().
    analytics.Open(folder.path() / "good");
    const auto events = engine::ReadAnalyticsLog(folder.path() / "good" / engine::JsonLinesSink::kFileName);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].progression01, "A");
    EXPECT_EQ(analytics.pendingCount(), 0u);
}

TEST(Analytics, KeysComeFromTheConfigFileOrTheEnvironmentAndStayOutOfTheLog) {
    TempFolder folder;
    std::ofstream(folder.path() / engine::AnalyticsConfig::kFileName)
        << R"({"gameKey": "file-game-key", "secretKey": "file-secret"})";
    EXPECT_EQ(engine::AnalyticsConfig::Load(folder.path()).gameKey, "file-game-key");

    ::setenv("DARTBLINK_ANALYTICS_SECRET_KEY", "env-secret", 1);
    TestWorld world;
    engine::LogCapture log;
    auto& analytics = world.context().Service<Analytics>();
    // The environment is read during this call: the variable is removed right after it, yet the
    // configuration keeps its value.
    analytics.Open(folder.path());
    ::unsetenv("DARTBLINK_ANALYTICS_SECRET_KEY");
    EXPECT_EQ(analytics.config().gameKey, "file-game-key");
    EXPECT_EQ(analytics.config().secretKey, "env-secret") << "the environment wins";
    analytics.Initialize();
    EXPECT_TRUE(log.Contains("a game key is set"));
    EXPECT_FALSE(log.Contains("file-game-key"));
    // The bare word covers both "file-secret" and "env-secret", so neither source can leak into
    // the log.
    EXPECT_FALSE(log.Contains("secret"));
    const auto lines = Lines(folder.path() / engine::JsonLinesSink::kFileName);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("key"), std::string::npos);

    // Opening the stream truncates the earlier settings. A file that does not parse gives an empty
    // key and a log line, not a failure or the old values.
    std::ofstream(folder.path() / engine::AnalyticsConfig::kFileName) << "{ not json";
    EXPECT_TRUE(engine::AnalyticsConfig::Load(folder.path()).gameKey.empty());
    EXPECT_TRUE(log.Contains("is not a JSON object; its settings are ignored"));
}

// A named pipe in place of the config file or the log is never opened (that would block the game until someone
// wrote to it or read it): the config is ignored with a line, and the events wait as for an unwritable folder.
TEST(Analytics, PipesInPlaceOfItsFilesAreNotOpened) {
    TempFolder folder;
    // The pipes must be in place before Open(), which reads the config and chooses the log file.
    // They have no process at the other end, so a plain blocking open would wait forever.
    ASSERT_EQ(mkfifo((folder.path() / engine::AnalyticsConfig::kFileName).c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((folder.path() / engine::JsonLinesSink::kFileName).c_str(), 0600), 0);
    alarm(20);  // a regression ends the test program rather than hanging it
    TestWorld world;
    engine::LogCapture log;
    auto& analytics = world.context().Service<Analytics>();
    analytics.Open(folder.path());
    analytics.Initialize();
    analytics.NewProgressionEvent(ProgressionStatus::Start, "A", "1");
    // Cancels the timer, which would otherwise run on and end the program during a later test.
    alarm(0);
    EXPECT_TRUE(log.Contains("analytics.json' is not a file; its settings are ignored"));
    EXPECT_EQ(analytics.pendingCount(), 2u);
    EXPECT_TRUE(log.Contains("cannot write to"));
}

TEST(Analytics, LinesThatAreNoEventAreRefused) {
    // Each progression row is valid but for one thing: no "seq", an unknown status, no
    // "progression02", a score that is text, or a score of 2^32, which would become 0 if cut to 32
    // bits. The others are not an object, name an unknown event, or carry a sequence number of
    // 2^64 - 1, which is out of range.
    const std::vector<std::string> refused{
        "",
        "[1, 2]",
        R"({"event":"progression","status":"start","progression01":"a","progression02":"b"})",
        R"({"seq":1,"event":"progression","status":"fail","progression01":"a","progression02":"b"})",
        R"({"seq":1,"event":"progression","status":"start","progression01":"a"})",
        R"({"seq":1,"event":"progression","status":"start","progression01":"a","progression02":"b","score":"x"})",
        R"({"seq":1,"event":"design"})",
        R"({"seq":1,"event":"progression","status":"start","progression01":"a","progression02":"b","score":4294967296})",
        R"({"seq":18446744073709551615,"event":"initialize"})",
    };
    for (const std::string& line : refused) EXPECT_FALSE(engine::EventFromJsonLine(line)) << line;
}
