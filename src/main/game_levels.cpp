/*
 * Turns the command line's level options into a list of files, loads them and registers the
 * results as templates. Loading and registration problems are gathered into one list, and whether
 * the levels were named on the command line decides if that list stops the run or only reaches the
 * log.
 */
#include "main/game_levels.h"

#include "level/file/level_list.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "platform/core/debug.h"

bool GameLevelFiles(const CommandLine& options, std::vector<std::string>& files, std::string& error) {
    files.clear();
    // A single level file wins over a folder when both are given, and its existence is not checked
    // here.
    if (!options.levelFile.empty()) {
        files.push_back(options.levelFile);
        return true;
    }
    std::string folder = options.levelsDir;
    if (folder.empty()) {
        folder = ShippedLevelFolder();
        if (folder.empty()) {
            error = "the shipped level folder assets/levels cannot be found";
            return false;
        }
    }
    return ListLevelFiles(folder, files, error);
}

bool RegisterGameLevels(engine::EngineContext& context, const CommandLine& options, const LevelTemplateCatalog& catalog,
                        std::vector<std::string>& names, std::vector<std::string>& errors) {
    const bool chosen = !options.levelFile.empty() || !options.levelsDir.empty();
    std::vector<std::string> files;
    std::string error;
    if (!GameLevelFiles(options, files, error)) {
        if (chosen) {
            errors.push_back(error);
            return false;
        }
        // The answer is still true, with names left as the caller passed it, so the caller must
        // cope with having no levels.
        engine::Debug::LogError("dartblink: " + error + "; there is no level to play");
        return true;
    }
    LevelErrors problems;
    std::vector<LevelDescription> levels = LoadLevelFiles(files, catalog, problems);
    LevelRegistration registered = RegisterLevelTemplates(context, std::move(levels), catalog);
    // Loading problems stay ahead of registration problems.
    problems.insert(problems.end(), registered.errors.begin(), registered.errors.end());
    names = std::move(registered.names);
    // One problem is enough to refuse a chosen set, even if other levels in it loaded; by then
    // names has already been replaced.
    if (chosen && !problems.empty()) {
        errors = std::move(problems);
        return false;
    }
    for (const std::string& problem : problems)
        engine::Debug::LogError("dartblink: a shipped level is left out: " + problem);
    return true;
}
