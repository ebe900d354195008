#pragma once

#include "framework/base_behaviour.h"
#include "platform/routine/routine.h"

// A hand that swings left and right (local x from -122 to 138 and back, 0.45 s each way) until the first press,
// which hides its parent. When the parent is shown again the swing starts over.
class TapToStart : public BaseBehaviour {
public:
    static constexpr float kLeft = -122.0f;
    static constexpr float kRight = 138.0f;
    static constexpr float kSwingSeconds = 0.45f;

    // The swing, as a timed routine that runs until the hand is hidden.
    engine::Routine Hand();

protected:
    void OnStart() override;
    // Shown again after it started: the swing the hiding stopped starts over.
    void OnEnable() override;
    void OnFrame() override;

private:
    void StartSwing();

    bool started_ = false;
};
