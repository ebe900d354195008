// Fuzz target: the command line. The input is the arguments, each ended by a zero byte (the last may be left
// open); whatever they are, parsing answers options or an error.
#include <string>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "main/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg.push_back(static_cast<char>(data[i]));
        }
    }
    if (!arg.empty()) args.push_back(arg);
    const CommandLineResult result = ParseCommandLine(args);
    if (result.error.empty() && result.options.help) (void)UsageText();
    return 0;
}
