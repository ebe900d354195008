/*
 * Finds the level files of a folder and puts them in play order. ListLevelFiles picks one of two
 * sources: the folder's index.json if there is one, read through LevelJsonReader, or else a
 * listing of the folder. Both let names through by the same test, PlainLevelName, and return paths
 * made of the folder and the name.
 */
#include "level/file/level_list.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "level/file/level_errors.h"
#include "level/file/level_json_reader.h"
#include "platform/asset/asset_path.h"
#include "platform/asset/asset_reader.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kIndexLimit = 1u << 20;
constexpr const char* kIndexName = "index.json";

// A name the index may list: a file of the folder itself, so that an index cannot reach outside it.
bool PlainLevelName(const std::string& name) {
    // Five is the length of ".json", so a name must have something before it, and the subtraction
    // cannot wrap round.
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0 || name == kIndexName) return false;
    // "yard.json" passes, while "../yard.json" fails for its slash and ".yard.json" for its
    // leading dot.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos && name[0] != '.';
}

bool ReadIndex(const std::string& folder, const std::string& index, std::vector<std::string>& files,
               std::string& error) {
    std::string text;
    if (!engine::AssetReader::ReadText(index, text, error, kIndexLimit)) return false;
    LevelErrors errors;
    LevelJsonReader reader(index, errors);
    if (const auto document = reader.Parse(text); document &&
        reader.Object(*document, "/", "an index {\"levels\": [file names]}", {"levels"})) {
        if (const nlohmann::json* levels = reader.Member(*document, "/", "levels", "a list of level file names", true);
            levels && reader.List(*levels, "/levels", "a list of level file names", 10000)) {
            std::set<std::string> seen;
            // Stops at the first problem, including one from Object such as an unknown key. The
            // names keep the order of the index.
            for (std::size_t i = 0; i < levels->size() && !reader.failed(); ++i) {
                const nlohmann::json& name = (*levels)[i];
                const std::string at = LevelJsonReader::Child("/levels", i);
                if (!name.is_string() || !PlainLevelName(name.get<std::string>())) {
                    reader.Fail(at, "the name of a \".json\" file of this folder", LevelJsonReader::Found(name));
                } else if (!seen.insert(name.get<std::string>()).second) {
                    reader.Fail(at, "each file once", LevelJsonReader::Found(name) + " again");
                } else {
                    files.push_back((fs::path(folder) / name.get<std::string>()).string());
                }
            }
        }
    }
    // The caller gets a single line, the first problem. Names taken before it are thrown away, so
    // a broken index yields no partial list.
    if (!errors.empty()) {
        error = errors.front();
        files.clear();
        return false;
    }
    return true;
}

bool ListFolder(const std::string& folder, std::vector<std::string>& files, std::string& error) {
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = "the level folder '" + folder + "' " + (fs::exists(folder, code) ? "is not a folder" : "does not exist");
        return false;
    }
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, code), end; !code && it != end; it.increment(code)) {
        const std::string name = it->path().filename().string();
        // Kept apart from code, so that a file whose kind cannot be read is skipped and does not
        // end the listing.
        std::error_code kind;
        if (PlainLevelName(name) && it->is_regular_file(kind)) names.push_back(name);
    }
    // A failed open or increment ends the loop too, so this tells a broken listing from a finished
    // one.
    if (code) {
        error = "cannot list the level folder '" + folder + "': " + code.message();
        return false;
    }
    // A directory is walked in no promised order. Sorting by characters puts "level10.json" before
    // "level2.json".
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) files.push_back((fs::path(folder) / name).string());
    return true;
}

}  // namespace

bool ListLevelFiles(const std::string& folder, std::vector<std::string>& files, std::string& error) {
    files.clear();
    error.clear();
    if (folder.empty()) {
        error = "no level folder was given";
        return false;
    }
    const std::string index = (fs::path(folder) / kIndexName).string();
    // An index that exists but is broken is an error; the folder is not listed in its place.
    const bool listed = engine::AssetReader::Exists(index) ? ReadIndex(folder, index, files, error)
                                                           : ListFolder(folder, files, error);
    if (!listed) return false;
    if (files.empty()) {
        error = "the level folder '" + folder + "' has no level files";
        return false;
    }
    return true;
}

std::string ShippedLevelFolder() { return engine::FindAssetFolder("levels"); }
