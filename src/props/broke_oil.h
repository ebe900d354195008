#pragma once

#include <vector>

#include "enemy/enemy_controller_base.h"
#include "platform/core/handle.h"
#include "props/broke_base.h"

// An oil barrel: breaking it also kills every living enemy within `_radius`, each once, by explosion.
class Broke_Oil : public Broke_Base {
public:
    std::vector<engine::Handle<EnemyController_Base>> enemys;

    void CollisionOther() override;

protected:
    // Also gives the list of enemies its room, so that the blast grows no list.
    void OnCreate() override;
};
