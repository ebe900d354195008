#pragma once

#include <string>
#include <vector>

// The level files of a folder, in play order: the names listed by the folder's "index.json" when it has one
// ({"levels": ["yard.json", ...]}; the only way inside an Android package, where folders cannot be listed),
// else every ".json" file of the folder by file name. False with a one-line `error` when the folder cannot be
// read, the index is broken or names a file that is not a plain ".json" name of that folder, or there is no level.
bool ListLevelFiles(const std::string& folder, std::vector<std::string>& files, std::string& error);
// The shipped levels' folder (assets/levels), or empty when it cannot be found.
std::string ShippedLevelFolder();
