#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "level/file/level_template_catalog.h"

// Checks level files (the --check-levels option): writes each problem to `out` as one line
// "FILE: /json/pointer: expected ..., found ..." and answers 0 when every file is valid, 2 otherwise.
// Two files of one level name are an error too. Nothing else is written.
int CheckLevelFiles(const std::vector<std::string>& files, const LevelTemplateCatalog& catalog, std::FILE* out);
