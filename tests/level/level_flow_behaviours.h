#pragma once

#include <memory>
#include <vector>

#include "data/settings_keys.h"
#include "framework/base_behaviour.h"
#include "level/level_manager.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/store/settings_service.h"

// Stands in for an enemy: counts itself into the level at its start, and can die.
class FakeEnemy : public BaseBehaviour {
public:
    bool dead = false;
    void Die() {
        dead = true;
        LevelManager::Instance()->ReduceEnemyCount();
    }

protected:
    void OnStart() override { LevelManager::Instance()->AddEnemyCount(); }
};

// Reads the stored level number when its level is made.
class StoreReader : public BaseBehaviour {
public:
    std::shared_ptr<std::vector<int>> seen;

protected:
    void OnCreate() override {
        seen->push_back(SettingsKeys::LevelNum.Read(context().Service<engine::SettingsService>().store()));
    }
};

// Keeps a handle to an object of a level, as an off-screen arrow or a pooled clone does, and uses it each frame.
class HandleHolder : public BaseBehaviour {
public:
    engine::Handle<engine::GameObject> target;
    int framesSeenAlive = 0;
    int framesSeenEmpty = 0;

protected:
    void OnFrame() override {
        if (engine::GameObject* o = target.Get()) {
            o->transform().SetPosition(o->transform().position());  // touches it, as a follower would
            ++framesSeenAlive;
        } else {
            ++framesSeenEmpty;
        }
    }
};
