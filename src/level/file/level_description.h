#pragma once

#include <string>
#include <vector>

#include "level/file/level_box.h"
#include "level/file/level_entry.h"
#include "level/file/level_point.h"
#include "props/fence_wall_entry.h"

// A level as a valid level file describes it (docs/levels.md), ready to build; made only by the level loader,
// which has checked every field.
struct LevelDescription {
    std::string file;  // the path it was read from, for messages
    std::string name;  // the level template's name: the file's "name", else the file name without ".json"
    std::vector<LevelBox> ground;
    std::vector<LevelBox> walls;
    LevelPoint playerStart;
    LevelPoint playerEnd;
    std::vector<FenceWallEntry> fenceWalls;
    // The finish line first, then the enemies, props, coins, arrow marks and tips, each list in file order.
    std::vector<LevelEntry> entries;
};
