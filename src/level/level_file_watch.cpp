/*
 * Polls a file's stamp and turns a change into a reload: Look takes the stamp, OnFrame compares it
 * with the last one, and Reload loads the file, replaces the template and has the level manager
 * restart.
 */
#include "level/level_file_watch.h"

#include <optional>
#include <system_error>
#include <utility>

#include "level/file/level_loader.h"
#include "level/file/level_templates.h"
#include "level/level_manager.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"

LevelFileWatch::Stamp LevelFileWatch::Look() const {
    Stamp stamp;
    std::error_code timeError;
    std::error_code sizeError;
    // The error_code overloads report a missing file without throwing.
    stamp.time = std::filesystem::last_write_time(path, timeError);
    stamp.size = std::filesystem::file_size(path, sizeError);
    stamp.seen = !timeError && !sizeError;
    // Failed looks all become the same blank stamp, so a file that stays away is logged once, not
    // at each poll.
    if (!stamp.seen) stamp = Stamp{};
    return stamp;
}

void LevelFileWatch::OnStart() { last_ = Look(); }

void LevelFileWatch::OnFrame() {
    sinceLook_ += context().time().unscaledDeltaTime();
    if (sinceLook_ < pollSeconds) return;
    sinceLook_ = 0.0f;
    const Stamp now = Look();
    if (now == last_) return;
    if (!now.seen) engine::Debug::LogError("LevelFileWatch: cannot look at '" + path + "'; the level in play stays");
    // Stored before the reload, so an invalid edit is tried once and then waits for the next
    // change.
    last_ = now;
    // A file that is gone for a moment (an editor saving by rename) is read again once it is back.
    if (now.seen) Reload();
}

bool LevelFileWatch::Reload() {
    if (!catalog) {
        engine::Debug::LogError("LevelFileWatch: no catalogue of templates to check '" + path + "' with");
        return false;
    }
    LevelErrors errors;
    std::optional<LevelDescription> level = LoadLevelFile(path, *catalog, errors);
    LevelRegistration made;
    if (level) made = ReplaceLevelTemplate(context(), std::move(*level), *catalog, templateName);
    errors.insert(errors.end(), made.errors.begin(), made.errors.end());
    // No names means failure at either stage: `made` stays empty when loading failed.
    if (made.names.empty()) {
        for (const std::string& line : errors) engine::Debug::LogError(line);
        engine::Debug::LogError("LevelFileWatch: '" + path + "' was not reloaded; the level in play stays");
        return false;
    }
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::Debug::LogError("LevelFileWatch: there is no level manager to play '" + path + "'");
        return false;
    }
    const std::string& name = made.names.front();
    // Must precede the restart, which finds the template by the current level's name; RenameLevel
    // changes that name and the list together.
    if (name != templateName) levels->RenameLevel(templateName, name);
    templateName = name;
    levels->ReStartLevel();
    engine::Debug::Log("LevelFileWatch: reloaded '" + path + "'");
    return true;
}
