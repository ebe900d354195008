#include "enemy/enemy_coin_drop.h"

#include "enemy/enemy_controller_base.h"
#include "platform/core/debug.h"

void EnemyCoinDrop(EnemyController_Base& enemy, const engine::Vector3& /*position*/) {
    engine::Debug::Log("EnemyCoinDrop: no coin pickup yet; '" + enemy.name() + "' drops nothing");
}
