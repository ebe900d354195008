/*
 * Takes a coin from the pool, places it and starts it with a message, so this code depends on no
 * coin type. The enemy serves only to name the culprit in the warning.
 */
#include "enemy/enemy_coin_drop.h"

#include "enemy/enemy_controller_base.h"
#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/math/quaternion.h"
#include "pool/l_pool_manager.h"

void EnemyCoinDrop(EnemyController_Base& enemy, const engine::Vector3& position) {
    engine::GameObject& coin = LPoolManager::Release(NameCode::PoolCoin, position, engine::Quaternion::identity,
                                                     engine::Vector3::one);
    // An unanswered message is just logged, so the death that dropped the coin carries on.
    if (!coin.SendMessage("Show"))
        engine::Debug::LogWarning("EnemyCoinDrop: the clone of \"Coin\" that '" + enemy.name() +
                                  "' dropped does not answer \"Show\"");
}
