/*
 * Ties a stage of play to its manager, the analytics service, its hint objects and the camera. The
 * start step files the process under its id, after which the manager can enter and leave it. Entry
 * and exit report the same pair of names, so a start and its completion match as long as neither
 * the id nor `progression01` changes in between.
 */
#include "level/process/base_process.h"

#include "camera/main_camera_controller.h"
#include "data/data_manager.h"
#include "level/process/process_manager.h"
#include "platform/analytics/analytics.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"

std::string BaseProcess::ToString() const { return name() + " (" + std::string(ClassName()) + ")"; }

void BaseProcess::OnStart() {
    if (ProcessManager* manager = ProcessManager::Instance())
        manager->RegisterProcess(static_cast<int>(processID), *this);
}

void BaseProcess::EnterProcess(const std::any& /*parameter*/) {
    context().Service<engine::Analytics>().NewProgressionEvent(engine::ProgressionStatus::Start, progression01,
                                                               EnumProcessName(processID));
    for (const auto& h : showObjs) {
        engine::GameObject* o = h.Get();
        if (!o) continue;
        // The object's name is the key, so two hint objects with the same name share one flag. The
        // callback captures the handle, not the pointer, and looks it up again, so an object
        // destroyed in the meantime is skipped.
        DataManager::DoOnce(o->name(), [h](bool on) {
            if (engine::GameObject* target = h.Get()) target->SetActive(on);
        });
    }
    // The target's position is read once, here; a target that moves later is not tracked by this
    // call.
    if (engine::Transform* target = cameraFollowTarget.Get()) {
        if (MainCameraController* camera = MainCameraController::Instance())
            camera->Follow(target->position());
        else
            engine::Debug::Log("BaseProcess: no MainCameraController in the scene; " + ToString() +
                               " does not pan the camera");
    }
}

void BaseProcess::LeaveProcess() {
    context().Service<engine::Analytics>().NewProgressionEvent(engine::ProgressionStatus::Complete, progression01,
                                                               EnumProcessName(processID), kCompleteScore);
}
