/*
 * Adds the killing of enemies to the common area effect, in two passes: first gather, then kill.
 */
#include "props/broke_oil.h"

#include <algorithm>

#include "data/sound/game_sounds.h"
#include "data/sound/vibrator_manager.h"
#include "level/game_manager.h"

void Broke_Oil::OnCreate() {
    Broke_Base::OnCreate();
    enemys.reserve(kAroundRoom);
}

void Broke_Oil::CollisionOther() {
    PlayGameSound(GameSound::Blast);
    for (engine::Collider* c : Around()) {
        auto* enemy = c->gameObject().GetComponent<EnemyController_Base>();
        if (!enemy || enemy->isDead()) continue;
        const engine::Handle<EnemyController_Base> handle(enemy);
        // An enemy with several colliders in the sphere is found several times but listed once.
        if (std::find(enemys.begin(), enemys.end(), handle) == enemys.end()) enemys.push_back(handle);
    }
    if (!enemys.empty()) {
        if (GameManager* game = GameManager::Instance()) game->BulletTime();
        VibratorManager::Trigger(static_cast<int>(HapticTypes::LightImpact));
    }
    for (const auto& handle : enemys) {
        EnemyController_Base* enemy = handle.Get();
        // Tested again, because an earlier death in this loop may have ended or removed this
        // enemy.
        if (!enemy || enemy->isDead()) continue;
        enemy->deathCause = EnemyDeathCause::Explosion;
        enemy->OnDead_Explode();
    }
    // Searches afresh, so the push meets the surroundings as the deaths left them.
    Broke_Base::CollisionOther();
}
