#pragma once

#include <ostream>
#include <string>
#include <vector>

// The fence_walls command: reads a level file and prints the walls its fence paths give.
// Answers the exit status: 0 done, 1 a file that cannot be read or is not a valid level file, 2 bad usage.
int RunFenceWallsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
