#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/sound/audio_manager.h"
#include "platform/core/handle.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"
#include "ui/base_ui_manager.h"

// The settings button: a click opens or closes its two child buttons, sound ("S-On-OFF") and vibration
// ("V-On-OFF"); a click on one flips that switch in the audio manager (which stores it) and shows the switch's
// off (index 0) or on (index 1) picture. It sits on the object whose image is named "SettingBtn", beside its own
// button; everything else below it opens and closes with the child buttons.
class SettingBtn : public BaseUIManager {
public:
    static constexpr std::string_view kClassName = "SettingBtn";
    std::string_view ClassName() const override { return kClassName; }

    // Set in the scene: index 0 off, index 1 on.
    std::vector<std::shared_ptr<engine::Sprite>> soundSprites;
    std::vector<std::shared_ptr<engine::Sprite>> vibratorSprites;

    // Found at start.
    engine::Handle<engine::Button> sound;
    engine::Handle<engine::Button> vibrator;
    engine::Handle<AudioManager> audioManager;
    bool isShow = false;

    // Opens the child buttons (scale 1) or closes them (scale 0), at once.
    void ShowChildBtn();
    void SoundSwitch();
    void VibratorSwitch();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The button on the first image of the panel named `name`, or null.
    engine::Button* ChildButton(std::string_view name) const;
    // Shows `sprites[index]` on the button's image; an index the list does not have is logged and skipped.
    void ShowSprite(engine::Button* button, const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int index,
                    std::string_view what) const;
};
