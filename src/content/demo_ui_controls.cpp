/*
 * Handles the UI demo's input by polling keys each frame; handles left unset or whose target is
 * gone are skipped.
 */
#include "content/demo_ui_controls.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/input/input.h"

void DemoUiControls::CountClick() {
    // The count goes up even when there is no label to show it.
    ++clicks_;
    if (engine::Text* label = clicksLabel.Get()) label->text = "Clicks: " + std::to_string(clicks_);
}

void DemoUiControls::OnFrame() {
    const engine::Input& input = context().Service<engine::Input>();
    if (input.GetKeyDown(engine::KeyCode::C)) {
        engine::VirtualCamera* far = farCamera.Get();
        engine::VirtualCamera* near = nearCamera.Get();
        if (far && near) {
            // The priorities trade places: far 20 and near 5 become 5 and 20. On a tie the far
            // camera gets 20.
            const bool farLive = far->priority() > near->priority();
            far->SetPriority(farLive ? 5 : 20);
            near->SetPriority(farLive ? 20 : 5);
        }
    }
    if (engine::Image* bar = progress.Get()) {
        if (input.GetKeyDown(engine::KeyCode::UpArrow)) bar->SetFillAmount(bar->fillAmount() + 0.1f);
        if (input.GetKeyDown(engine::KeyCode::DownArrow)) bar->SetFillAmount(bar->fillAmount() - 0.1f);
    }
}
