#include "level/file/level_loader.h"

std::optional<LevelDescription> ParseLevelText(std::string_view, const std::string& file, const LevelTemplateCatalog&,
                                               LevelErrors& errors) {
    errors.push_back(file + ": /: expected a level file, found a loader still being written");
    return std::nullopt;
}

std::optional<LevelDescription> LoadLevelFile(const std::string& path, const LevelTemplateCatalog& catalog,
                                              LevelErrors& errors) {
    return ParseLevelText({}, path, catalog, errors);
}

std::vector<LevelDescription> LoadLevelFiles(const std::vector<std::string>& paths, const LevelTemplateCatalog& catalog,
                                             LevelErrors& errors) {
    std::vector<LevelDescription> levels;
    for (const std::string& path : paths)
        if (auto level = LoadLevelFile(path, catalog, errors)) levels.push_back(std::move(*level));
    return levels;
}
