#pragma once

#include "data/base_data.h"
#include "data/decimal.h"

// The player's part of the saved game data record.
class Player : public BaseData {
public:
    Decimal TurnSpeed = Decimal::FromScaled(15, 1);
};
