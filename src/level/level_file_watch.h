#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/base_behaviour.h"
#include "level/file/level_template_catalog.h"

// For level authors (--dev --level-file): looks at the level file a few times a second of real time and, when it
// has changed, reads it again. A valid edit replaces the level template and restarts the level, as the restart
// button does; an invalid one logs its problems, one line each ("FILE: /pointer: ..."), and the level in play
// stays. Only the file's time and size are looked at between edits.
class LevelFileWatch : public BaseBehaviour {
public:
    // Set before the first frame.
    std::string path;          // the level file
    std::string templateName;  // the level template made from it
    std::shared_ptr<const LevelTemplateCatalog> catalog;
    float pollSeconds = 0.25f;  // unscaled: a frozen or slowed game still reloads

    // Reads the file now, as an edit would; answers whether the level was replaced.
    bool Reload();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool seen = false;  // false: the file could not be looked at
        bool operator==(const Stamp&) const = default;
    };
    Stamp Look() const;

    Stamp last_;
    float sinceLook_ = 0.0f;
};
