/*
 * Adds one entry per call to the event log of the enemy's own context and fills its fields by
 * chaining.
 */
#include "enemy/enemy_events.h"

#include "enemy/enemy_controller_base.h"
#include "framework/event_log.h"

void EnemyEvents::Hit(const EnemyController_Base& enemy, int health) {
    EventLog::Of(enemy.context())
        .Add("enemy_hit")
        .Text("id", enemy.EntryId())
        .Text("type", enemy.TypeName())
        .Int("health", health);
}

void EnemyEvents::Died(const EnemyController_Base& enemy, EnemyDeathCause cause) {
    EventLog::Of(enemy.context())
        .Add("enemy_died")
        .Text("id", enemy.EntryId())
        .Text("type", enemy.TypeName())
        .Text("cause", DeathCauseName(cause));
}

// Only x and z of the starting point go into the entry; the height is left out.
void EnemyEvents::DartThrown(const EnemyController_Base& enemy, const engine::Vector3& from) {
    EventLog::Of(enemy.context())
        .Add("dart_thrown")
        .Text("by", enemy.EntryId())
        .Number("x", from.x)
        .Number("z", from.z);
}
