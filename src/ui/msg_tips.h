#pragma once

#include "framework/base_behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"

// A tip in the world: its UI element sits at an anchor facing the camera's way and grows as the target comes
// near: k / d^2 up to maxScale, nothing beyond maxDis. Without a target of its own it measures to the player
// the scene gives (HintPlayer).
class MsgTips : public BaseBehaviour {
public:
    static constexpr float kScaleSeconds = 0.5f;

    // Set in the scene.
    engine::Handle<engine::Transform> UI;
    engine::Handle<engine::Transform> uiPos;
    float maxScale = 0.05f;
    float k = 0.2f;
    float maxDis = 3.0f;
    engine::Handle<engine::Transform> target;

    // Faces the UI element along the main camera's view and puts it at the anchor.
    void ShowMsgTips();
    // Tweens the UI element's scale toward the one for the distance to the target, over 0.5 s.
    void SetScale();
    // The scale for a distance: 0 beyond maxDis, else k / dis^2 within 0 .. maxScale (0 gives maxScale).
    float Calculate(float dis) const;

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    engine::Transform* Target() const;

    engine::Tween scaling_;
};
