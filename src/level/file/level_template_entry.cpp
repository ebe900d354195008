/*
 * Finds a declared value by linear scan; the first match wins.
 */
#include "level/file/level_template_entry.h"

const LevelValueRule* LevelTemplateEntry::FindValue(std::string_view valueName) const {
    for (const LevelValueRule& rule : values)
        if (rule.name == valueName) return &rule;
    return nullptr;
}
