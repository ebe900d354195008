#include "data/sound/audio_manager.h"

#include <string>

#include "platform/store/settings_service.h"
#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

int AudioManager::soundSwitch() {
    if (_soundSwitch == -1) _soundSwitch = context().Service<engine::SettingsService>().store().GetInt(NameCode::PreSound, 1);
    return _soundSwitch;
}

void AudioManager::soundSwitch(int value) {
    _soundSwitch = value;
    context().Service<engine::SettingsService>().store().SetInt(NameCode::PreSound, value);
    Reflash();
}

int AudioManager::vibratorSwitch() {
    if (_vibratorSwitch == -1) _vibratorSwitch = context().Service<engine::SettingsService>().store().GetInt(NameCode::PreVibrator, 1);
    return _vibratorSwitch;
}

void AudioManager::vibratorSwitch(int value) {
    _vibratorSwitch = value;
    context().Service<engine::SettingsService>().store().SetInt(NameCode::PreVibrator, value);
}

void AudioManager::PlaySound(std::string_view name, bool overLap, bool isLoop) {
    for (const auto& handle : audioSources) {
        engine::AudioSource* source = handle.Get();
        if (!source || source->name() != name) continue;
        if (!source->isPlaying() || overLap) {
            source->SetLoop(isLoop);
            source->Play();
        }
        return;
    }
    engine::Debug::LogWarning("AudioManager: no audio source named '" + std::string(name) + "'");
}

void AudioManager::Reflash() {
    const auto volume = static_cast<float>(soundSwitch());
    for (const auto& handle : audioSources)
        if (engine::AudioSource* source = handle.Get()) source->SetVolume(volume);
}

void AudioManager::OnCreate() {
    audioSources.clear();
    for (engine::AudioSource* source : gameObject().GetComponentsInChildren<engine::AudioSource>())
        audioSources.emplace_back(source);
    Reflash();
}
