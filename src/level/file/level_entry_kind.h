#pragma once

#include <array>
#include <optional>
#include <string_view>

// What an entry of a level file is, which decides the list it stands in.
enum class LevelEntryKind { FinishLine, Enemy, Prop, Coin, ArrowMark, Tip };

inline constexpr std::array<LevelEntryKind, 6> kLevelEntryKinds{
    LevelEntryKind::FinishLine, LevelEntryKind::Enemy,     LevelEntryKind::Prop,
    LevelEntryKind::Coin,       LevelEntryKind::ArrowMark, LevelEntryKind::Tip};

// The kind's key in a level file: "finishLine", "enemies", "props", "coins", "arrowMarks", "tips".
std::string_view LevelEntryKindKey(LevelEntryKind kind);
// The kind's name in messages: "finish line", "enemy", "prop", "coin", "arrow mark", "tip".
std::string_view LevelEntryKindName(LevelEntryKind kind);
