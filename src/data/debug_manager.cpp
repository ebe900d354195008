#include "data/debug_manager.h"

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/input/input.h"
#include "platform/store/settings_service.h"

void DebugManager::OnStart() { engine::Debug::SetLogEnabled(logEnabled); }

void DebugManager::OnFrame() {
    const bool pressed = deleteKeyPressed ? deleteKeyPressed()
                                          : context().Service<engine::Input>().GetKeyDown(engine::KeyCode::D);
    if (pressed) DeleteAll();
}

void DebugManager::DeleteAll() {
    engine::Debug::Log("DeleteAll:------------------------------------");
    context().Service<engine::SettingsService>().store().DeleteAll();
}
