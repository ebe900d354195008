#pragma once

#include <memory>
#include <vector>

#include "framework/base_behaviour.h"
#include "platform/render/material.h"

// The dissolve of one piece of a broken box or barrel: after a random wait the material property "_Dissolve"
// eases from 0 toward 1 (about 6 s at steady frame rates), and the piece is hidden once it is nearly gone.
// A piece is shown and starts its routine in the same frame, before its start step: that step clears the
// property only while the dissolve has not begun, so a piece dissolving at once does not flash back whole.
class BrokeHide : public BaseBehaviour {
public:
    static constexpr float kRate = 0.65f;     // the fraction of the gap closed per second
    static constexpr float kGone = 0.98f;     // the value at which the piece is hidden

    // The piece's own materials (so one piece dissolves alone): taken when its prop is built, else on creation.
    std::vector<std::shared_ptr<engine::Material>> mats;
    float waitTime = 0.0f;   // the wait left before dissolving
    bool isDissolve = true;  // cleared when the dissolve has finished

    // Makes the renderer's materials the piece's own and keeps them in `mats`. Called by the prop when it is
    // built, while the piece is still hidden, so that breaking copies nothing; again at creation, when it only
    // copies a material given to the renderer since.
    void TakeMaterials();
    // Starts the routine: a wait drawn between the two bounds (scaled seconds), then the dissolve.
    void Dissolve(float minTime, float maxTime);
    // The routine that Dissolve starts, made and not started (nothing runs until it is started).
    engine::Routine DissolveRoutine(float minTime, float maxTime);
    float value() const { return value_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetValue(float value);

    float value_ = 0.0f;
    bool begun_ = false;  // the dissolve has written its first value
};
