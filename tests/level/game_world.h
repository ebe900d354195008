#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/game_scene.h"
#include "framework/event_log.h"
#include "level/file/level_template_catalog.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "support/test_world.h"

// The game scene in a fresh world (1/60 s frames, settings in memory, the event log kept in memory), playing
// level templates made by the test: "Level_01" ... with a LevelMessage on the root and, where the test asks,
// more built on each instance.
class GameWorld {
public:
    using LevelRecipe = std::function<void(engine::GameObject& root, int index)>;

    explicit GameWorld(int levelCount = 3, LevelRecipe recipe = {}, double frameSeconds = 1.0 / 60.0);

    // Builds the scene (its creation steps run, the first level is made); the store may be set before.
    GameScene& Build(int startLevel = 0);

    testing_support::TestWorld& world() { return world_; }
    engine::EngineContext& context() { return world_.context(); }
    engine::SettingsStore& store();
    GameScene& scene() { return scene_; }
    LevelManager& levels() { return *scene_.levelManager.Get(); }
    GameManager& game() { return *scene_.gameManager.Get(); }
    const std::vector<std::string>& levelNames() const { return names_; }

    void Step(int frames = 1) { world_.Step(frames); }
    void StepSeconds(double seconds) { world_.StepSeconds(seconds); }

    // The event log's lines so far, and those of one event.
    const std::vector<std::string>& events();
    std::vector<std::string> Events(const std::string& event);

    static std::string LevelName(int index);

private:
    testing_support::TestWorld world_;
    LevelTemplateCatalog catalog_;
    std::vector<std::string> names_;
    GameScene scene_;
};
