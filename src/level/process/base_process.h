#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base_behaviour.h"
#include "level/process/enum_process.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

// A stage of play with an id, registered with the process manager at its start. Entering it reports an
// analytics progression start, turns its hint objects on through their once-flags and pans the main camera to
// its camera target; leaving it reports the progression complete with a score of 200. Each concrete process
// declares its class name (for the log's "Object (Class)" form).
class BaseProcess : public BaseBehaviour {
public:
    static constexpr int kCompleteScore = 200;

    // Set in the scene.
    EnumProcess processID = EnumProcess::None;
    std::vector<engine::Handle<engine::GameObject>> showObjs;  // hint objects handled on entry
    engine::Handle<engine::Transform> cameraFollowTarget;
    std::string progression01;  // the first progression name sent to the analytics service

    virtual std::string_view ClassName() const = 0;
    // The object's name and the class, "Tutorial (FirstRunTutorial)".
    std::string ToString() const;

    // Sets the id; it does not register again.
    void SetProcessId(EnumProcess id) { processID = id; }

    // Progression start (progression01, the id's name); each hint object through DataManager::DoOnce with its
    // name as the key; then the pan to the camera target, if there is one. The parameter is the caller's; the
    // base ignores it.
    virtual void EnterProcess(const std::any& parameter);
    // Progression complete (progression01, the id's name) with the score 200.
    virtual void LeaveProcess();
    // Once per frame from the process itself and once more from the manager while it is the current one.
    virtual void OnUpdate(float /*value*/) {}

protected:
    // Registers under processID; the manager must have run its creation step.
    void OnStart() override;
    void OnFrame() override { OnUpdate(1.0f); }
};
