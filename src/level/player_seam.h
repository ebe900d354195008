#pragma once

#include <functional>
#include <string_view>

// Where the player controller joins the level flow. Until the player is in the scene both calls only say, in a
// log line, that there is nobody to reset or to walk to the end; the player controller sets the two actions
// (its Init and its PlayerWinFunc) when it registers.
struct PlayerSeam {
    // Resets the player for a fresh level: health, state, place at the level's start point, controls on.
    std::function<void()> init;
    // Walks the player to the level's end point, calls `onArrive` when it gets there, later shows the
    // next-level panel.
    std::function<void(std::function<void()> onArrive)> playerWinFunc;

    void Init() const;
    void PlayerWinFunc(std::function<void()> onArrive) const;
};
