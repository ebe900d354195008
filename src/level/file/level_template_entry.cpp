#include "level/file/level_template_entry.h"

const LevelValueSpec* LevelTemplateEntry::FindValue(std::string_view valueName) const {
    for (const LevelValueSpec& spec : values)
        if (spec.name == valueName) return &spec;
    return nullptr;
}
