#pragma once

#include "data/player.h"

// The saved game data record; a default-made one is the default record (Speed 4, TurnSpeed 1.5, Money 80).
class GameData {
public:
    Player player;
};
