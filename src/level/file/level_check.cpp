/*
 * Runs the level loader just for the errors it collects; the loaded result is dropped. An empty
 * file list counts as an error, so it answers 2.
 */
#include "level/file/level_check.h"

#include "level/file/level_loader.h"

int CheckLevelFiles(const std::vector<std::string>& files, const LevelTemplateCatalog& catalog, std::FILE* out) {
    LevelErrors errors;
    if (files.empty()) {
        errors.push_back("(no file): /: expected at least one level file to check, found none");
    } else {
        LoadLevelFiles(files, catalog, errors);
    }
    for (const std::string& line : errors) std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
    return errors.empty() ? 0 : 2;
}
