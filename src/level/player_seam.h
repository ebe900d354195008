#pragma once

#include <functional>
#include <string_view>

// Where the level flow reaches the player: the player controller hands over its Init and PlayerWinFunc when it
// is made (the level flow sits below the player, which uses the level manager and the game manager). In a scene
// without a player both calls only say so in a log line.
struct PlayerSeam {
    // Resets the player for a fresh level: health, state, place at the level's start point, controls on.
    std::function<void()> init;
    // Walks the player to the level's end point, calls `onArrive` when it gets there, later shows the
    // next-level panel.
    std::function<void(std::function<void()> onArrive)> playerWinFunc;

    void Init() const;
    void PlayerWinFunc(std::function<void()> onArrive) const;
};
