#pragma once

#include "enemy/enemy_death_cause.h"
#include "platform/math/vector3.h"

class EnemyController_Base;

// The enemies' lines of the event log.
struct EnemyEvents {
    // "enemy_hit": a player dart hit an enemy that lives on, with the health it has left.
    static void Hit(const EnemyController_Base& enemy, int health);
    // "enemy_died" with its cause.
    static void Died(const EnemyController_Base& enemy, EnemyDeathCause cause);
    // "dart_thrown" by this enemy, from `from`.
    static void DartThrown(const EnemyController_Base& enemy, const engine::Vector3& from);
};
