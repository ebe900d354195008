#pragma once

#include <string_view>

// What killed an enemy, as the event log names it.
enum class EnemyDeathCause { Dart, Explosion, WallPiece };

constexpr std::string_view DeathCauseName(EnemyDeathCause cause) {
    switch (cause) {
        case EnemyDeathCause::Dart: return "dart";
        case EnemyDeathCause::Explosion: return "explosion";
        case EnemyDeathCause::WallPiece: return "wall_piece";
    }
    return "explosion";
}
