#include "level/file/level_list.h"

bool ListLevelFiles(const std::string& folder, std::vector<std::string>& files, std::string& error) {
    files.clear();
    error = "cannot list the level folder '" + folder + "' yet";
    return false;
}

std::string ShippedLevelFolder() { return {}; }
