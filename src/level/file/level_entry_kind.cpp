/*
 * Maps each entry kind to two fixed texts: the plural key, as found in pointers such as
 * "/enemies/2", and a singular name in plain words. The views refer to string literals, so they
 * stay valid for the whole run.
 */
#include "level/file/level_entry_kind.h"

std::string_view LevelEntryKindKey(LevelEntryKind kind) {
    switch (kind) {
        case LevelEntryKind::FinishLine: return "finishLine";
        case LevelEntryKind::Enemy: return "enemies";
        case LevelEntryKind::Prop: return "props";
        case LevelEntryKind::Coin: return "coins";
        case LevelEntryKind::ArrowMark: return "arrowMarks";
        case LevelEntryKind::Tip: return "tips";
    }
    // Reached only by a value outside the listed kinds.
    return "?";
}

std::string_view LevelEntryKindName(LevelEntryKind kind) {
    switch (kind) {
        case LevelEntryKind::FinishLine: return "finish line";
        case LevelEntryKind::Enemy: return "enemy";
        case LevelEntryKind::Prop: return "prop";
        case LevelEntryKind::Coin: return "coin";
        case LevelEntryKind::ArrowMark: return "arrow mark";
        case LevelEntryKind::Tip: return "tip";
    }
    return "?";
}
