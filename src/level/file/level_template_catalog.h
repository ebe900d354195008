#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "level/file/level_template_entry.h"

// The templates level files may name, by name. Game code registers an entry beside each template recipe; a level
// file naming a template missing here, in the wrong list, or with a value its entry does not declare, is invalid.
class LevelTemplateCatalog {
public:
    // Adds the entry, replacing one of the same name. A value whose default does not fit its own type, range or
    // choices is logged as an error.
    void Register(LevelTemplateEntry entry);
    // The entry, or null.
    const LevelTemplateEntry* Find(std::string_view name) const;
    // The names of the entries of one kind, in name order (for messages).
    std::vector<std::string> Names(LevelEntryKind kind) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::map<std::string, LevelTemplateEntry, std::less<>> entries_;
};
