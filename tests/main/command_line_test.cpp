/*
 * Feeds argument lists to ParseCommandLine() and checks either the options it returns or the error
 * it gives, then checks the text of UsageText(). The argument lists begin with the first option,
 * without a program name in front. In the tables with an error fragment per row, an empty fragment
 * marks an accepted row whose options are compared, while a refused row is checked for its
 * fragment alone, so its other columns have no effect. Each test makes its own results and shares
 * nothing with the others.
 */
#include <gtest/gtest.h>

#include "main/command_line.h"

TEST(CommandLine, ParsesOrExplains) {
    struct Case {
        std::vector<std::string> args;
        bool headless;
        // -1 is what the options hold when no --frames is given; the 0 in the refused rows is a
        // filler that is not compared.
        std::int64_t frames;
        std::string errorFragment;  // empty: accepted
        // The defaults let a row stop early. Fields are filled by position, so a row that sets
        // inputScript must also spell out dataDir and dev before it, as the "taps.json" row does.
        std::string dataDir = "";
        bool dev = false;
        std::string inputScript = "";
    };
    // Order must not matter: "--frames 5 --headless" is accepted although --frames depends on an
    // option that comes after it. A value that looks like an option is refused, so "--data-dir
    // --dev" does not make a folder called "--dev", and an empty folder name counts as a missing
    // one.
    const Case cases[] = {
        {{}, false, -1, ""},
        {{"--headless"}, true, -1, ""},
        {{"--headless", "--frames", "120"}, true, 120, ""},
        {{"--frames", "5", "--headless"}, true, 5, ""},
        {{"--headless", "--frames"}, false, 0, "needs a number"},
        {{"--headless", "--frames", "ten"}, false, 0, "not 'ten'"},
        {{"--headless", "--frames", "-3"}, false, 0, "not '-3'"},
        {{"--frames", "5"}, false, 0, "only for --headless"},
        {{"--window-size"}, false, 0, "unknown option '--window-size'"},
        {{"--headless", "--data-dir", "/tmp/my saves"}, true, -1, "", "/tmp/my saves"},
        {{"--dev", "--data-dir", "saves", "--headless"}, true, -1, "", "saves", true},
        {{"--dev"}, false, -1, "", "", true},
        {{"--headless", "--data-dir"}, false, 0, "--data-dir needs a folder"},
        {{"--headless", "--data-dir", ""}, false, 0, "--data-dir needs a folder"},
        {{"--data-dir", "--dev"}, false, 0, "not the option '--dev'"},
        {{"--developer"}, false, 0, "unknown option '--developer'"},
        {{"--headless", "--input", "taps.json"}, true, -1, "", "", false, "taps.json"},
        {{"--input", "taps.json"}, false, 0, "--input is only for --headless"},
        {{"--headless", "--input"}, false, 0, "--input needs an input script file"},
        {{"--headless", "--input", "--dev"}, false, 0, "--input needs an input script file"},
        {{"--fullscreen", "--headless"}, false, 0, "--fullscreen is only for runs in a window"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = ParseCommandLine(c.args);
        // Accepted rows need a branch of their own: searching for an empty fragment succeeds at
        // position 0 of any text, so the search below would pass them whatever the parser
        // answered.
        if (c.errorFragment.empty()) {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.options.headless, c.headless);
            EXPECT_EQ(r.options.frames, c.frames);
            EXPECT_EQ(r.options.dataDir, c.dataDir);
            EXPECT_EQ(r.options.dev, c.dev);
            EXPECT_EQ(r.options.inputScript, c.inputScript);
        } else {
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        }
    }
}

TEST(CommandLine, ARecordingIsMadeInAWindowAndReplayedHeadless) {
    const CommandLineResult r = ParseCommandLine({"--record", "run.json", "--window-input", "taps.json"});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.options.recordFile, "run.json");
    EXPECT_EQ(r.options.windowInput, "taps.json");
    // The same two options are refused once --headless is present, and --record, like --data-dir,
    // does not take a following option as its value.
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--record"}, "--record needs a file"},
        {{"--record", "--dev"}, "not the option '--dev'"},
        {{"--headless", "--record", "run.json"}, "--record is only for runs in a window"},
        {{"--headless", "--window-input", "taps.json"}, "--window-input is only for runs in a window"},
    };
    for (const auto& [args, fragment] : refused)
        EXPECT_NE(ParseCommandLine(args).error.find(fragment), std::string::npos) << ParseCommandLine(args).error;
}

TEST(CommandLine, AWindowCanFillTheScreen) {
    // The flag is off unless asked for, and asking for it does not rule out a demo.
    EXPECT_FALSE(ParseCommandLine({}).options.fullscreen);
    const CommandLineResult r = ParseCommandLine({"--fullscreen", "--demo", "render"});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.options.fullscreen);
}

TEST(CommandLine, NamesADemoAndAddsTheDeveloperTools) {
    struct Case {
        std::vector<std::string> args;
        std::string demo;
        bool dev;
        std::string errorFragment;  // empty: accepted
    };
    // "physics" is a well-formed value and still refused, so names are checked against the demos
    // that exist; "render" must remain one of them for the accepted rows to hold.
    const Case cases[] = {
        {{"--demo", "render"}, "render", false, ""},
        {{"--dev", "--demo", "render", "--headless"}, "render", true, ""},
        {{"--dev"}, "", true, ""},
        {{"--demo"}, "", false, "--demo needs the name of a demo"},
        {{"--demo", "physics"}, "", false, "there is no demo 'physics'"},
    };
    for (const Case& c : cases) {
        const CommandLineResult r = ParseCommandLine(c.args);
        if (c.errorFragment.empty()) {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.options.demo, c.demo);
            EXPECT_EQ(r.options.dev, c.dev);
        } else {
            EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        }
    }
}

TEST(CommandLine, ChoosesTheLevelsTheEventLogTheSeedAndTheStats) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value. Parsing it through a signed integer
    // or a double would fail or change it, and the exact comparison below would show that.
    const CommandLineResult r = ParseCommandLine({"--headless", "--level", "12", "--level-file", "my level.json",
                                                  "--events", "-", "--seed", "18446744073709551615", "--stats"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, 12);
    EXPECT_EQ(r.options.levelFile, "my level.json");
    // A lone "-" is accepted as a value even though it starts with a hyphen, unlike "--dev" after
    // --data-dir.
    EXPECT_EQ(r.options.eventsFile, "-");
    // Whether a seed was given is kept apart from its value, so no number has to be set aside to
    // mean "none".
    EXPECT_TRUE(r.options.hasSeed);
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(r.options.stats);
    EXPECT_FALSE(ParseCommandLine({}).options.hasSeed);

    // --check-levels takes the words after it up to the next option: "a.json" and "b.json" become
    // its files, while "dir" goes to --levels. With no words after it the list is empty.
    const CommandLineResult check = ParseCommandLine({"--check-levels", "a.json", "b.json", "--levels", "dir"});
    ASSERT_EQ(check.error, "");
    EXPECT_TRUE(check.options.checkLevels);
    EXPECT_EQ(check.options.checkFiles, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(check.options.levelsDir, "dir");
    EXPECT_TRUE(ParseCommandLine({"--check-levels"}).options.checkFiles.empty());

    const CommandLineResult bot = ParseCommandLine({"--headless", "--autoplay", "--until-level", "4"});
    ASSERT_EQ(bot.error, "");
    EXPECT_TRUE(bot.options.autoplay);
    EXPECT_EQ(bot.options.untilLevel, 4);
    EXPECT_FALSE(ParseCommandLine({}).options.autoplay);
    // 0 stands for "no limit given". It cannot be confused with a request, because "--until-level
    // 0" is refused.
    EXPECT_EQ(ParseCommandLine({}).options.untilLevel, 0);
}

TEST(CommandLine, RefusesBadLevelOptionsInOneLine) {
    // Level numbers start at 1, so "0" and "-2" fail, and "99999999999" fails because it is beyond
    // a 32-bit integer and must not wrap round to some other level. "1e3" is refused since a seed
    // has to be written out in digits. Some rows hold options that are fine alone but clash
    // together, such as --level-file with --levels, or a demo without levels combined with
    // --level.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--level"}, "--level needs a level number"},
        {{"--level", "0"}, "not '0'"},
        {{"--level", "-2"}, "not '-2'"},
        {{"--level", "two"}, "not 'two'"},
        {{"--level", "99999999999"}, "not '99999999999'"},
        {{"--level-file"}, "--level-file needs a level file"},
        {{"--level-file", "--headless"}, "not the option '--headless'"},
        {{"--levels"}, "--levels needs a folder"},
        {{"--level-file", "a.json", "--levels", "dir"}, "give one"},
        {{"--events"}, "--events needs a file"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "1e3"}, "not '1e3'"},
        {{"--demo", "ui", "--level", "2"}, "plays no levels"},
        {{"--until-level"}, "--until-level needs a level number"},
        {{"--until-level", "0"}, "not '0'"},
        {{"--until-level", "next"}, "not 'next'"},
        {{"--demo", "ui", "--autoplay"}, "which no bot plays"},
    };
    for (const auto& [args, fragment] : cases) {
        const CommandLineResult r = ParseCommandLine(args);
        EXPECT_NE(r.error.find(fragment), std::string::npos) << r.error;
        // The message has to stay on one line, so a line break anywhere in it, even at its end,
        // fails the row.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, TheHelpGivesEveryOptionALineOfItsOwn) {
    const std::string usage = UsageText();
    // The leading newline and two spaces make sure the option opens a line of its own; a mention
    // inside another option's description does not count. "--level " keeps its trailing space
    // because "--level-file" would otherwise satisfy the search. The list is written by hand, so a
    // new option is covered only once it is added here.
    for (const char* option :
         {"--headless", "--frames", "--input", "--fullscreen", "--level ", "--level-file", "--levels", "--check-levels",
          "--events", "--seed", "--stats", "--autoplay", "--until-level", "--data-dir", "--demo", "--dev", "--help",
          "--record", "--window-input"})
        EXPECT_NE(usage.find(std::string("\n  ") + option), std::string::npos) << option;
}
