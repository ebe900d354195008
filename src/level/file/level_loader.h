#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/file/level_description.h"
#include "level/file/level_errors.h"
#include "level/file/level_template_catalog.h"

// Level files larger than this are not read.
inline constexpr std::size_t kLevelFileLimit = 4u << 20;

// Reads and checks a level file's text completely (docs/levels.md): every problem is added to `errors` as one
// line "FILE: /json/pointer: expected ..., found ..." (`file` names the file), and then there is no level.
std::optional<LevelDescription> ParseLevelText(std::string_view text, const std::string& file,
                                               const LevelTemplateCatalog& catalog, LevelErrors& errors);
// The same for a file read through the asset reader (a file on disk, or inside the package on Android).
std::optional<LevelDescription> LoadLevelFile(const std::string& path, const LevelTemplateCatalog& catalog,
                                              LevelErrors& errors);
// Loads every file, in order, keeping the valid ones; a level whose name an earlier level already has is an
// error and is left out.
std::vector<LevelDescription> LoadLevelFiles(const std::vector<std::string>& paths,
                                             const LevelTemplateCatalog& catalog, LevelErrors& errors);
