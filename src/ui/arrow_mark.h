#pragma once

#include "framework/base_behaviour.h"
#include "platform/tween/tween.h"
#include "ui/is_enable.h"
#include "ui/msg_tips.h"

// A marker in the level that bobs and spins where the player should go, shown with the tip beside it until the
// player walks into it. Its state is stored per scene under its own object's name: absent (-1, hidden), 1
// (shown: a process turned it on) or 0 (reached, hidden from then on, across runs). It carries a MsgTips.
class ArrowMark : public BaseBehaviour {
public:
    static constexpr float kBobHeight = 1.5f;

    IsEnable isEnable = IsEnable::No;  // read by nothing
    float moveSpeed = 1.0f;            // seconds of one bob between its resting height and 1.5
    float rotateSpeed = 10.0f;         // degrees per second about its own up axis

protected:
    void OnStart() override;
    void OnFrame() override;
    // Shown only while its key holds 1; otherwise the marker hides itself and its tip.
    void OnEnable() override;
    void OnDisable() override;
    // The player reached it: stored as 0, the marker and its tip hidden.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetTipShown(bool shown);

    engine::Tween bob_;
};
