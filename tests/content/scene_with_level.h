#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/game_scene.h"
#include "content/game_templates.h"
#include "level/file/level_loader.h"
#include "level/file/level_templates.h"

// The game scene on `context` playing the one level of `text` (called `file` in its errors); empty, with the first
// error in `error`, when the level does not load.
inline std::optional<GameScene> BuildSceneWithLevel(engine::EngineContext& context, std::string_view text,
                                                    const std::string& file, std::string& error) {
    LevelTemplateCatalog catalog;
    RegisterGameTemplates(context, catalog);
    LevelErrors errors;
    auto level = ParseLevelText(text, file, catalog, errors);
    if (!level) {
        error = errors.empty() ? "" : errors[0];
        return std::nullopt;
    }
    std::vector<LevelDescription> levels;
    levels.push_back(std::move(*level));
    GameSceneOptions options;
    options.levels = RegisterLevelTemplates(context, std::move(levels), catalog).names;
    return BuildGameScene(context, options);
}
