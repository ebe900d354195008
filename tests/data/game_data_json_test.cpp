/*
 * Checks the JSON text of a GameData record in both directions. Writing gives one fixed text with
 * the decimals as bare numbers, and reading it back restores their digits and scale. Reading
 * foreign or damaged text does not fail: what cannot be read keeps its default, and a single
 * warning names a problem.
 */
#include <gtest/gtest.h>

#include "data/game_data.h"
#include "data/game_data_json.h"
#include "platform/core/debug.h"

TEST(GameDataJson, TheDefaultRecordIsWrittenExactly) {
    EXPECT_EQ(GameDataToJson(GameData{}), R"({"player":{"TurnSpeed":1.5,"Speed":4,"Money":80}})");
    GameData record;
    record.player.Money += 10;
    record.player.Speed = Decimal::FromScaled(-125, 2);
    EXPECT_EQ(GameDataToJson(record), R"({"player":{"TurnSpeed":1.5,"Speed":-1.25,"Money":90}})");
}

TEST(GameDataJson, ReadsItsOwnTextBackExactly) {
    GameData record;
    // With 29 significant digits, far more than a double holds, a detour through floating point
    // would show.
    record.player.Money = *Decimal::Parse("12345678901234567890.123456789");
    // The trailing zero shows that the scale travels too; comparing the values alone would miss
    // its loss.
    record.player.TurnSpeed = *Decimal::Parse("0.10");
    engine::LogCapture log;
    const GameData read = GameDataFromJson(GameDataToJson(record));
    EXPECT_EQ(read.player.Money.ToString(), "12345678901234567890.123456789") << "never through a double";
    EXPECT_EQ(read.player.TurnSpeed.ToString(), "0.10");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameDataJson, ADamagedOrForeignTextKeepsWhatCanBeReadAndSaysWhatCouldNot) {
    struct Case {
        const char* text;
        const char* turnSpeed;
        const char* speed;
        const char* money;
        const char* problem;  // in the log line
    };
    // Each member falls back by itself to 1.5, 4 or 80. In the cut-off first text the two members
    // before the break are kept. Where two members are bad, as with a missing TurnSpeed and a
    // Money of 1e40, the line is checked for just one of them.
    const Case cases[] = {
        {R"({"player":{"TurnSpeed":2,"Speed":5,"Mo)", "2", "5", "80", "not valid JSON"},
        {"", "1.5", "4", "80", "not valid JSON"},
        {"\xff\xfe garbage", "1.5", "4", "80", "not valid JSON"},
        {"42", "1.5", "4", "80", "a lone value"},
        {"[1, 2]", "1.5", "4", "80", "a list"},
        {R"({"level":3})", "1.5", "4", "80", "no \"player\""},
        {R"({"player":"ninja"})", "1.5", "4", "80", "\"player\" is text"},
        {R"({"player":{"TurnSpeed":"fast","Speed":6,"Money":81}})", "1.5", "6", "81", "\"TurnSpeed\" is text"},
        {R"({"player":{"TurnSpeed":[1],"Speed":{"v":1},"Money":82}})", "1.5", "4", "82", "\"Speed\" is an object"},
        {R"({"player":{"Speed":7,"Money":1e40}})", "1.5", "7", "80", "\"TurnSpeed\" is missing"},
        {R"({"player":{"Speed":7,"Money":1e40,"TurnSpeed":1}})", "1", "7", "80", "beyond a decimal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::LogCapture log;
        const GameData read = GameDataFromJson(c.text);
        EXPECT_EQ(read.player.TurnSpeed.ToString(), c.turnSpeed);
        EXPECT_EQ(read.player.Speed.ToString(), c.speed);
        EXPECT_EQ(read.player.Money.ToString(), c.money);
        const auto lines = log.Lines(engine::LogLevel::Warning);
        // One line is expected however many members failed. The check must stop the test here,
        // since lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
    }

    engine::LogCapture log;
    const GameData read = GameDataFromJson(R"({"version":2,"player":{"Money":3,"Speed":1,"TurnSpeed":2,"Hat":"red"}})");
    EXPECT_EQ(read.player.Money.ToString(), "3");
    EXPECT_TRUE(log.Lines().empty()) << "members of no interest are no fault";
}
