/*
 * Fades a piece out through its own materials: one routine counts down the wait, then writes the
 * dissolve value once a frame until the piece is hidden.
 */
#include "props/broke_hide.h"

#include <algorithm>

#include "platform/core/engine_context.h"
#include "platform/render/mesh_renderer.h"

void BrokeHide::OnCreate() { TakeMaterials(); }

void BrokeHide::TakeMaterials() {
    if (auto* renderer = gameObject().GetComponent<engine::MeshRenderer>()) mats = renderer->InstanceMaterials();
}

void BrokeHide::OnStart() {
    if (!begun_) SetValue(0.0f);
}

void BrokeHide::SetValue(float value) {
    value_ = value;
    for (const auto& m : mats)
        if (m) m->SetFloat("_Dissolve", value);
}

void BrokeHide::Dissolve(float minTime, float maxTime) { StartCoroutine(DissolveRoutine(minTime, maxTime)); }

engine::Routine BrokeHide::DissolveRoutine(float minTime, float maxTime) {
    const engine::Handle<BrokeHide> self(this);
    float value = 0.0f;
    waitTime = context().random().Range(std::min(minTime, maxTime), std::max(minTime, maxTime));
    while (waitTime > 0.0f) {
        waitTime -= context().time().deltaTime();
        co_await engine::NextFrame{};
        // The piece may have been destroyed during the frame, so the handle is tested before any
        // member is touched again.
        if (!self) co_return;
    }
    begun_ = true;
    while (isDissolve) {
        // Closes a share of what is left: with frames of 0.1 s the share is 0.065, giving 0.065,
        // then about 0.126. The cap at 1 keeps a very long frame from overshooting.
        value += (1.0f - value) * std::min(1.0f, context().time().deltaTime() * kRate);
        SetValue(value);
        if (value >= kGone) {
            isDissolve = false;
            gameObject().SetActive(false);
        }
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
}
