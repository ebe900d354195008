/*
 * Switches itself off in its first frame step before reporting the level's start, so the report is
 * made once.
 */
#include "level/level_start_watch.h"

#include "level/level_manager.h"

void LevelStartWatch::OnFrame() {
    SetEnabled(false);
    if (LevelManager* levels = LevelManager::Instance()) levels->LevelStarted(gameObject());
}
