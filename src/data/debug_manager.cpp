/*
 * Applies the log switch once at start, then polls the D key each frame and clears the store
 * through its own context, with no DataManager needed.
 */
#include "data/debug_manager.h"

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/input/input.h"
#include "platform/store/settings_service.h"

void DebugManager::OnStart() { engine::Debug::SetLogEnabled(logEnabled); }

void DebugManager::OnFrame() {
    if (context().Service<engine::Input>().GetKeyDown(engine::KeyCode::D)) DeleteAll();
}

void DebugManager::DeleteAll() {
    engine::Debug::Log("DeleteAll:------------------------------------");
    context().Service<engine::SettingsService>().store().DeleteAll();
}
