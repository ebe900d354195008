#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "framework/name_code.h"

// The moments of play that make a sound. Each plays the sources of one name below the AudioManager.
enum class GameSound {
    Throw,        // the ninja throws its dart
    Teleport,     // the ninja leaps to its dart
    HitEnemy,     // a dart strikes an enemy
    HitProp,      // a dart strikes a box, a barrel, a wall, a fence or an enemy's dart
    Break,        // a box, a barrel or a wall falls apart
    Blast,        // an oil barrel explodes
    Coin,         // a coin is picked up and rises
    MoneyArrive,  // a money icon reaches the counter
    Hurt,         // the ninja is hit and lives on
    Death,        // the ninja dies
    Win,          // the finish line lets the ninja through
    Click,        // a button of the game screen is clicked
    Count
};

// How a moment sounds: the name of its sources, whether a new play may cut in on one still sounding, and how many
// sources it has, so that that many may sound at once (coins collected together each ring).
struct GameSoundCue {
    std::string_view name;
    bool overLap = true;
    int voices = 1;
};

// The cue of each moment, in the order of GameSound.
inline constexpr std::array<GameSoundCue, static_cast<std::size_t>(GameSound::Count)> kGameSoundCues{{
    {"throw", true, 2},
    {"teleport", true, 1},
    {"hit_enemy", true, 2},
    {"hit_prop", true, 2},
    {"break", true, 2},
    {"blast", true, 2},
    {NameCode::SoundCoin, true, 4},
    {"money", true, 3},
    {"hurt", true, 1},
    {"death", false, 1},
    {"win", false, 1},
    {"click", true, 1},
}};

inline constexpr const GameSoundCue& CueOf(GameSound sound) { return kGameSoundCues[static_cast<std::size_t>(sound)]; }
