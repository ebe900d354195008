#pragma once

#include "framework/singleton_manager.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

// A pointer in the world that stands one unit from the player on the way to its target and points there;
// once the player is within `distance` of the target it shrinks away, and so it does when its target is gone.
// Nothing happens until a target is set.
class Guide : public SingletonManager<Guide> {
public:
    engine::Handle<engine::Transform> target;
    float distance = 3.0f;
    engine::Handle<engine::Transform> player;  // set in the scene
    float scaleTime = 0.5f;

    // Points at `trans` and grows to full size over scaleTime.
    void ShowGuid(engine::Transform& trans);

protected:
    void OnLateFrame() override;

private:
    // One scale tween at a time: a newer one takes over from where the older left the scale.
    void ScaleTo(float scale);

    engine::Tween scaling_;
    bool pointing_ = false;  // it had a live target the last time it looked
};
