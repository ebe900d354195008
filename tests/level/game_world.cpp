/*
 * Builds a small game in memory for tests: the constructor fixes the screen size, keeps the event
 * log in memory and registers one template per requested level. Build then passes those same names
 * to the scene, so stored settings must be written between construction and Build to affect the
 * first level.
 */
#include "game_world.h"

#include <cstdio>

#include "content/game_templates.h"
#include "level/file/level_message.h"
#include "platform/core/screen.h"
#include "platform/store/settings_service.h"

GameWorld::GameWorld(int levelCount, LevelRecipe recipe, double frameSeconds) : world_(frameSeconds) {
    context().Service<engine::Screen>().Set(540, 960);
    EventLog::Of(context()).KeepInMemory();
    RegisterGameTemplates(context(), catalog_);
    for (int i = 0; i < levelCount; ++i) {
        names_.push_back(LevelName(i));
        // The template runs later, when a level is instantiated, so recipe and index are captured
        // by value; references to constructor locals would dangle.
        context().templates().Register(names_.back(), [recipe, i](engine::GameObject& root) {
            auto& message = root.AddComponent<LevelMessage>();
            engine::GameObject& start = root.context().CreateObject("PlayerStartPos", &root.transform());
            message.playerStartPos = start.transform();
            if (recipe) recipe(root, i);
        });
    }
}

GameScene& GameWorld::Build(int startLevel) {
    GameSceneOptions options;
    options.levels = names_;
    options.startLevel = startLevel;
    scene_ = BuildGameScene(context(), options);
    return scene_;
}

engine::SettingsStore& GameWorld::store() { return context().Service<engine::SettingsService>().store(); }

const std::vector<std::string>& GameWorld::events() { return EventLog::Of(context()).lines(); }

std::vector<std::string> GameWorld::Events(const std::string& event) {
    std::vector<std::string> found;
    const std::string key = "\"event\":\"" + event + "\"";
    for (const std::string& line : events())
        if (line.find(key) != std::string::npos) found.push_back(line);
    return found;
}

std::string GameWorld::LevelName(int index) {
    char name[32];
    // Names count from one: index 0 gives Level_01, index 9 gives Level_10.
    std::snprintf(name, sizeof name, "Level_%02d", index + 1);
    return name;
}
