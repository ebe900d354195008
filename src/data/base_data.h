#pragma once

#include "data/decimal.h"

// The members every record of a character holds.
class BaseData {
public:
    Decimal Speed = 4;
    Decimal Money = 80;
};
