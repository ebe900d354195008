#pragma once

#include <string>

#include "../level/game_world.h"
#include "enemy/enemy_controller_base.h"
#include "platform/math/vector3.h"
#include "player/player_controller.h"

// The game scene playing one level with one enemy of a real template at `at` (relative to the level, whose
// player starts at the origin), started and stepped once.
class EnemyWorld {
public:
    EnemyWorld(const std::string& enemyTemplate, const engine::Vector3& at);

    GameWorld& game() { return game_; }
    void Step(int frames = 1) { game_.Step(frames); }
    void StepSeconds(double seconds) { game_.StepSeconds(seconds); }

    EnemyController_Base& enemy();
    template <class T>
    T& enemyAs() {
        return dynamic_cast<T&>(enemy());
    }
    CheckEnemyDistance& sensor() { return *enemy().m_CheckDistance.Get(); }
    PlayerController& player() { return *game_.scene().player.Get(); }
    // Puts the enemy at `at`, relative to the level.
    void PlaceEnemy(const engine::Vector3& at);
    // The arrows shown on the screen now.
    int ShownArrows();

private:
    GameWorld game_;
};
