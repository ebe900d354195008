/*
 * Forwards each call to the function the player controller handed over; while that is empty, the
 * call is only logged and `onArrive` is dropped uncalled.
 */
#include "level/player_seam.h"

#include "platform/core/debug.h"

void PlayerSeam::Init() const {
    if (init)
        init();
    else
        engine::Debug::Log("PlayerSeam: no player controller in the scene; nobody is reset for the level");
}

void PlayerSeam::PlayerWinFunc(std::function<void()> onArrive) const {
    if (playerWinFunc)
        playerWinFunc(std::move(onArrive));
    else
        engine::Debug::Log("PlayerSeam: no player controller in the scene; nobody walks to the level's end");
}
