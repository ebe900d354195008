#pragma once

#include "platform/math/vector3.h"

class EnemyController_Base;

// Where a dead enemy drops its coin: a coin from the pool "Coin" at `position`, at its full size, told "Show" at
// once so that it rises there and pays (the coin pickup answers the message; the enemies do not know its type).
void EnemyCoinDrop(EnemyController_Base& enemy, const engine::Vector3& position);
