#include <gtest/gtest.h>

#include "main/command_line.h"

TEST(CommandLine, ParsesOrExplains) {
    struct Case {
        std::vector<std::string> args;
        bool headless;
        std::int64_t frames;
        std::string errorFragment;  // empty: accepted
        std::string dataDir = "";
        bool dev = false;
        std::string inputScript = "";
    };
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

TEST(CommandLine, AWindowCanFillTheScreen) {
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
