#pragma once

#include <string>
#include <vector>

#include "level/file/level_template_catalog.h"
#include "main/command_line.h"
#include "platform/core/engine_context.h"

// The level files a run plays or checks: --level-file's one file, the files of --levels' folder, or the shipped
// ones. False, with a one-line `error`, when the folder cannot be read.
bool GameLevelFiles(const CommandLine& options, std::vector<std::string>& files, std::string& error);

// Loads the run's level files and registers each valid level as a template; `names` gets them in play order.
// A level the run was told to play (--level-file, --levels) that is broken is the run's error: every problem is
// one line of `errors` and the answer is false. Broken shipped levels are logged and left out, and the game plays
// the others.
bool RegisterGameLevels(engine::EngineContext& context, const CommandLine& options, const LevelTemplateCatalog& catalog,
                        std::vector<std::string>& names, std::vector<std::string>& errors);
