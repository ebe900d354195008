#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "level/file/level_entry_kind.h"
#include "level/file/level_value_rule.h"
#include "level/file/level_values.h"
#include "platform/core/game_object.h"

// Sets an entry's values on a fresh instance of its template: called by the level builder after the template
// was instantiated and placed, before the level's creation steps run.
using LevelValueApply = std::function<void(engine::GameObject& instance, const LevelValues& values)>;

// A template that level files may name: the engine template of that name (in the context's TemplateLibrary),
// the list it belongs in, the values its entries may set and how they are applied.
struct LevelTemplateEntry {
    std::string name;
    LevelEntryKind kind = LevelEntryKind::Prop;
    std::vector<LevelValueRule> values;
    LevelValueApply apply;  // may be empty: the template takes no values

    // The declared value of that name, or null.
    const LevelValueRule* FindValue(std::string_view valueName) const;
};
