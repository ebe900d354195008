#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace reliability_test {

// The path of the executable under test.
std::string GamePath();

// One run of the dartblink executable, as a player's device might start it.
struct GameProcess {
    std::string executable = GamePath();
    std::vector<std::string> args;
    // Environment variables set for the run (added to the test's own).
    std::vector<std::pair<std::string, std::string>> environment;
    // When set, no file may grow past this many bytes (a nearly full disk), for root too.
    std::optional<std::uint64_t> fileSizeLimit;
    // Run as the user "nobody", so that file permissions hold (the tests may run as root).
    bool withoutRoot = false;

    struct Result {
        int exitCode = -1;   // -1 when the run did not exit by itself
        int signal = 0;      // the signal that ended it, 0 when it exited
        std::string output;  // standard output and error, interleaved
    };
    Result Run() const;
};

}  // namespace reliability_test
