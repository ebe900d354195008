#pragma once

#include "framework/base_behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

// Keeps a world-space UI element at its anchor, both facing the main camera's way, each physics step.
class WorldUIFollowObj : public BaseBehaviour {
public:
    engine::Handle<engine::Transform> UI;
    engine::Handle<engine::Transform> UIPos;
    engine::Handle<engine::Transform> camTrans;  // the main camera's, taken at start

    // Faces and places the UI element.
    void Show();

protected:
    void OnStart() override;
    void OnPhysicsStep() override { Show(); }
};
