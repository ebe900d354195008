#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the dartblink executable was asked to do.
struct CommandLine {
    bool headless = false;
    std::int64_t frames = -1;  // headless: frames to run; negative: 600, or to the input script's end
    bool help = false;
    std::string dataDir;  // where the settings store lives; empty: the per-user folder
    std::string demo;     // a demo scene to show instead of the game ("render", "ui")
    bool dev = false;     // adds the developer tools

    // Headless: a JSON file of what the player's fingers and keys do, frame by frame.
    std::string inputScript;
    // The window fills the screen.
    bool fullscreen = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error;  // empty when the arguments were understood
};

// Parses the arguments after the program name.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// The demo scenes --demo knows.
const std::vector<std::string>& DemoNames();

// The usage text printed for --help and after an error.
std::string UsageText();
