#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vcam/virtual_camera.h"

// The UI demo's small rules: counts the button's clicks into its label, swaps the live virtual camera on C,
// and moves the progress bar with the up and down arrows.
class DemoUiControls final : public engine::Behaviour {
public:
    engine::Handle<engine::Text> clicksLabel;
    engine::Handle<engine::Image> progress;
    engine::Handle<engine::VirtualCamera> farCamera;
    engine::Handle<engine::VirtualCamera> nearCamera;

    void CountClick();
    int clicks() const { return clicks_; }

protected:
    void OnFrame() override;

private:
    int clicks_ = 0;
};
