#pragma once

#include <string>
#include <vector>

// Problems found in level files, one whole line each: "FILE: /json/pointer: expected ..., found ...".
using LevelErrors = std::vector<std::string>;
