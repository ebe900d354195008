#pragma once

#include <string>

#include "level/file/level_entry_kind.h"
#include "level/file/level_point.h"
#include "level/file/level_values.h"

// One object of a level made from a catalogue template: the finish line, an enemy, a prop, a coin, an arrow mark
// or a tip. `pointer` is where it stands in its file ("/enemies/2"), for messages.
struct LevelEntry {
    LevelEntryKind kind = LevelEntryKind::Prop;
    std::string templateName;
    std::string id;
    LevelPoint place;
    LevelValues values;
    std::string pointer;

    bool operator==(const LevelEntry&) const = default;
};
