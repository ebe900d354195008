#include "level/file/level_template_catalog.h"

#include <utility>

void LevelTemplateCatalog::Register(LevelTemplateEntry entry) {
    std::string name = entry.name;
    entries_.insert_or_assign(std::move(name), std::move(entry));
}

const LevelTemplateEntry* LevelTemplateCatalog::Find(std::string_view name) const {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> LevelTemplateCatalog::Names(LevelEntryKind kind) const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_)
        if (entry.kind == kind) names.push_back(name);
    return names;
}
