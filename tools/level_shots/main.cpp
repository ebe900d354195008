// level_shots OUT_DIR [LEVEL_FILE...]: saves pictures of levels as they play (see level_shots_tool.h).
#include <iostream>
#include <string>
#include <vector>

#include "level_shots/level_shots_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    LevelShotsOptions options;
    std::string error;
    if (!ParseLevelShotsArgs(args, options, error)) {
        std::cerr << "level_shots: " << error << "\n";
        return 2;
    }
    return RunLevelShots(options, std::cout, std::cerr);
}
