/*
 * Drives a level marker from one stored number, read whenever the object is enabled and written
 * when the player touches it. Enabling either shows the tip or switches the marker straight off
 * again. The tip's UI element is switched separately from the marker, so each path that changes
 * one also sets the other.
 */
#include "ui/arrow_mark.h"

#include <string>

#include "data/data_manager.h"
#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/errors.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/tween/transform_tweens.h"

namespace {

// The marker's stored state; a world without the data manager (a level looked at on its own) stores nothing,
// and the marker reads as never shown.
int StoredState(const std::string& key) {
    try {
        return DataManager::GetKey(key);
    } catch (const engine::MissingKeyError&) {
        return -1;
    }
}

}  // namespace

void ArrowMark::OnStart() {
    // Yoyo plays every second leg backwards, so at a moveSpeed of 1 a full rise and return takes 2
    // seconds.
    bob_ = engine::TweenPositionAxis(transform(), engine::Axis::Y, kBobHeight, moveSpeed)
               .SetEase(engine::Ease::InOutSine)
               .SetLoops(-1, engine::LoopType::Yoyo);
}

// Scaling by the frame's time keeps the turn independent of the frame rate: at 10 degrees per
// second a full turn takes 36 seconds.
void ArrowMark::OnFrame() { transform().Rotate({0.0f, context().time().deltaTime() * rotateSpeed, 0.0f}); }

void ArrowMark::SetTipShown(bool shown) {
    if (MsgTips* tips = gameObject().GetComponent<MsgTips>())
        if (engine::Transform* ui = tips->UI.Get()) ui->gameObject().SetActive(shown);
}

void ArrowMark::OnEnable() {
    if (StoredState(name()) == 1) {
        SetTipShown(true);
        return;
    }
    SetTipShown(false);
    gameObject().SetActive(false);
}

// Covers a marker switched off from elsewhere too, whose tip would otherwise stay up.
void ArrowMark::OnDisable() { SetTipShown(false); }

void ArrowMark::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(NameCode::Player)) return;
    // A missing key is only logged; the marker and its tip are still hidden below.
    try {
        DataManager::SetKey(name(), 0);
    } catch (const engine::MissingKeyError& e) {
        engine::Debug::LogWarning(std::string(e.what()) + "; the reached marker '" + name() + "' is not remembered");
    }
    gameObject().SetActive(false);
    SetTipShown(false);
}
