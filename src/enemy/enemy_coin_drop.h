#pragma once

#include "platform/math/vector3.h"

class EnemyController_Base;

// Where a dead enemy drops its coin: a coin from the pool "Coin" at `position`, starting its rise. The coin
// pickup comes with the props; until it does, a dead enemy drops nothing (one debug log line per death).
void EnemyCoinDrop(EnemyController_Base& enemy, const engine::Vector3& position);
