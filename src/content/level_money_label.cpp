/*
 * Takes the money total as a baseline whenever the current level instance changes, and writes the
 * gain since then into the label while its panel is visible.
 */
#include "content/level_money_label.h"

#include <string>

#include "level/game_manager.h"
#include "level/level_manager.h"

void LevelMoneyLabel::OnFrame() {
    const LevelManager* levels = LevelManager::Instance();
    const GameManager* game = GameManager::Instance();
    if (!levels || !game) return;
    engine::GameObject* level = levels->CurrentLevel();
    if (level != level_.Get()) {
        level_ = level;
        atLevelStart_ = game->Money();
    }
    earned_ = game->Money() - atLevelStart_;
    const engine::GameObject* p = panel.Get();
    engine::Text* label = amount.Get();
    // Runs after the tracking above, so a hidden panel still gets its baseline at the level
    // change.
    if (!p || !label || !p->activeInHierarchy() || earned_ == shown_) return;
    shown_ = earned_;
    label->text = (earned_ >= 0 ? "+" : "") + std::to_string(earned_);
}
