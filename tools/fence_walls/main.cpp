// fence_walls LEVEL_FILE: prints the walls a level file's fence paths build.
#include <iostream>
#include <string>
#include <vector>

#include "fence_walls/fence_walls_tool.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunFenceWallsTool(args, std::cout, std::cerr);
}
