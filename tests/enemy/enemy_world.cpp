/*
 * Builds a one-level game around a single enemy and gives tests access to it. The constructor
 * already runs two frames, so the sensor has reacted to the starting distance before a test reads
 * any state.
 */
#include "enemy_world.h"

#include "ui/ui_arrow.h"
#include "ui/ui_manager.h"

EnemyWorld::EnemyWorld(const std::string& enemyTemplate, const engine::Vector3& at)
    : game_(1, [enemyTemplate, at](engine::GameObject& root, int) {
          engine::GameObject& e = root.context().Instantiate(enemyTemplate, &root.transform());
          e.transform().SetLocalPosition(at);
      }) {
    game_.Build();
    game_.Step(2);
}

EnemyController_Base& EnemyWorld::enemy() {
    auto* level = game_.levels().CurrentLevel();
    // Inactive objects are included so that a dead, hidden enemy is still found.
    return *level->GetComponentInChildren<EnemyController_Base>(true);
}

void EnemyWorld::PlaceEnemy(const engine::Vector3& at) { enemy().transform().SetLocalPosition(at); }

int EnemyWorld::ShownArrows() {
    int shown = 0;
    for (UIArrow* arrow : game_.context().scene().FindObjectsOfType<UIArrow>()) shown += arrow->isInit ? 1 : 0;
    return shown;
}
