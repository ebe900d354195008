/*
 * Watches the current level from frame to frame and picks a process once for each new level
 * instance, which level_ remembers. The finish-line event, listened to from start to destruction,
 * ends the tutorial: it stores the done key and switches to play. The same key is read when level
 * 1 next starts.
 */
#include "content/process_flow.h"

#include <exception>

#include "data/data_manager.h"
#include "framework/event_center.h"
#include "framework/event_code.h"
#include "level/level_manager.h"
#include "level/process/process_manager.h"
#include "platform/core/debug.h"

namespace {

bool TutorialDone() {
    try {
        return DataManager::GetKey(ProcessFlow::kDoneKey) == 1;
    } catch (const std::exception&) {
        return true;  // nowhere to remember it: no tutorial
    }
}

}  // namespace

void ProcessFlow::OnStart() {
    if (EventCenter* events = EventCenter::Instance()) {
        events->AddEventListener(EventCode::ArriveFinishLine, EventListener(this, &ProcessFlow::OnArriveFinishLine));
        listening_ = true;
    }
}

void ProcessFlow::OnDestroy() {
    // The event centre may have been missing at the start or be gone by now, so the listener is
    // taken off only if it was added.
    if (EventCenter* events = EventCenter::Instance(); events && listening_)
        events->RemoveListener(EventCode::ArriveFinishLine, EventListener(this, &ProcessFlow::OnArriveFinishLine));
}

void ProcessFlow::OnFrame() {
    ProcessManager* processes = ProcessManager::Instance();
    const LevelManager* levels = LevelManager::Instance();
    // Leaves level_ untouched, so the level is picked up on a later frame once both managers
    // exist.
    if (!processes || !levels) return;
    engine::GameObject* level = levels->CurrentLevel();
    if (!level || level == level_.Get()) return;
    level_ = level;
    const bool tutorial = levels->LevelNum() == 1 && !TutorialDone();
    processes->SetCurrentProcess(tutorial ? EnumProcess::Tutorial : EnumProcess::Play,
                                 engine::Handle<engine::GameObject>(level));
}

void ProcessFlow::OnArriveFinishLine() {
    ProcessManager* processes = ProcessManager::Instance();
    const BaseProcess* current = processes ? processes->currentProcess.Get() : nullptr;
    if (!current || current->processID != EnumProcess::Tutorial) return;
    try {
        DataManager::SetKey(kDoneKey, 1);
    } catch (const std::exception& e) {
        // A failed save does not hold up the player: play still begins below.
        engine::Debug::LogWarning(std::string("ProcessFlow: ") + e.what() + "; the tutorial is not remembered as done");
    }
    processes->SetCurrentProcess(EnumProcess::Play);
}
