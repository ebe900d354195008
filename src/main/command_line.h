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

    // Above 0: start at this level instead of the stored one.
    int level = 0;
    // Play this one level file (the level list is just this file).
    std::string levelFile;
    // Read the level list from this folder instead of the shipped one.
    std::string levelsDir;
    // Check level files and exit: these, or (when none is named) the level list's.
    bool checkLevels = false;
    std::vector<std::string> checkFiles;
    // Write the event log here; "-" is standard output.
    std::string eventsFile;
    // The seed of the game's random source; headless runs without one use kDefaultSeed, windowed ones a fresh seed.
    bool hasSeed = false;
    std::uint64_t seed = 0;
    // Print one line of frame-time figures at exit.
    bool stats = false;
    // A bot plays, through the same pointer input as a finger.
    bool autoplay = false;
    // Above 0: the run ends once a level numbered this or higher has been loaded (the start level counts).
    int untilLevel = 0;

    static constexpr std::uint64_t kDefaultSeed = 1;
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
