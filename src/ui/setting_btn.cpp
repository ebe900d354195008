/*
 * Opens and closes a settings button's child elements and flips the sound and vibration switches
 * behind two of them. Creation collects the elements through the base class, scales them away and
 * hooks up the opening click; start then fetches the audio manager and wires the two child
 * buttons. A click on either one changes the manager's value, reads it back and uses it as the
 * index of the picture to show.
 */
#include "ui/setting_btn.h"

#include <string>

#include "data/sound/game_sounds.h"
#include "framework/func_manager.h"
#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

void SettingBtn::OnCreate() {
    // Has to come first: it fills the lists that UIToScale goes through.
    BaseUIManager::OnCreate();
    isShow = false;
    // The children are hidden by a zero scale and stay active. The element with the excepted name
    // keeps its scale, so it remains visible while the rest is closed.
    UIToScale(engine::Vector3::zero, NameCode::UISettingBtn);
    if (engine::Button* own = gameObject().GetComponent<engine::Button>())
        own->AddListener(*this, [this] { ShowChildBtn(); });
    else
        engine::Debug::LogError("SettingBtn on '" + name() + "' has no button of its own; it never opens");
}

void SettingBtn::OnStart() {
    AudioManager& audio = FuncManager::GetManager<AudioManager>();
    audioManager = &audio;
    // The search goes through the images gathered in OnCreate. When it finds no button, that
    // control is left unwired and the other still works.
    if (engine::Button* b = ChildButton(NameCode::UISound)) {
        sound = b;
        ShowSprite(b, soundSprites, audio.soundSwitch(), "sound");
        b->AddListener(*this, [this] { SoundSwitch(); });
    }
    if (engine::Button* b = ChildButton(NameCode::UIVibrator)) {
        vibrator = b;
        b->AddListener(*this, [this] { VibratorSwitch(); });
        ShowSprite(b, vibratorSprites, audio.vibratorSwitch(), "vibration");
    }
}

void SettingBtn::ShowChildBtn() {
    PlayGameSound(GameSound::Click);
    isShow = !isShow;
    UIToScale(isShow ? engine::Vector3::one : engine::Vector3::zero, NameCode::UISettingBtn);
}

void SettingBtn::SoundSwitch() {
    AudioManager* audio = audioManager.Get();
    if (!audio) return;
    // Subtracting from 1 swaps the two states: 0 becomes 1, and 1 becomes 0.
    audio->soundSwitch(1 - audio->soundSwitch());
    PlayGameSound(GameSound::Click);  // after the switch: heard when the sound comes on, not when it goes off
    ShowSprite(sound.Get(), soundSprites, audio->soundSwitch(), "sound");
}

void SettingBtn::VibratorSwitch() {
    AudioManager* audio = audioManager.Get();
    if (!audio) return;
    audio->vibratorSwitch(1 - audio->vibratorSwitch());
    PlayGameSound(GameSound::Click);
    ShowSprite(vibrator.Get(), vibratorSprites, audio->vibratorSwitch(), "vibration");
}

// Finds a button by way of its image, so an object without an Image is not found. The first live
// image with the name decides, even if it carries no button. Both failures are logged and give
// null.
engine::Button* SettingBtn::ChildButton(std::string_view childName) const {
    for (const auto& h : imagelist)
        if (engine::Image* image = h.Get(); image && image->name() == childName) {
            engine::Button* button = image->gameObject().GetComponent<engine::Button>();
            if (!button)
                engine::Debug::LogError("SettingBtn: the image '" + std::string(childName) + "' has no button");
            return button;
        }
    engine::Debug::LogError("SettingBtn: there is no image named '" + std::string(childName) + "' below '" + name() +
                            "'");
    return nullptr;
}

void SettingBtn::ShowSprite(engine::Button* button, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                            int index, std::string_view what) const {
    if (!button) return;
    engine::Image* image = button->gameObject().GetComponent<engine::Image>();
    if (!image) return;
    // The sign is tested before the cast, which would turn a negative value into a huge index.
    // With two pictures 0 and 1 are accepted, while -1 or 2 is logged and changes nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
        engine::Debug::LogError("SettingBtn: no " + std::string(what) + " picture for the switch value " +
                                std::to_string(index) + "; the button keeps its picture");
        return;
    }
    image->sprite = sprites[static_cast<std::size_t>(index)];
}
