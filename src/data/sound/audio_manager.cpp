#include "data/sound/audio_manager.h"

#include <string>

#include "data/settings_keys.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_service.h"

namespace {

// A switch as stored: 1 on, 0 off. Anything else (a hand-edited or damaged store) reads as on, the default, with a
// log line, so that whoever shows or flips the switch only ever sees 0 or 1.
int ReadSwitch(const engine::SettingsStore& store, const IntSetting& setting) {
    const int value = setting.Read(store);
    if (value == 0 || value == 1) return value;
    engine::Debug::LogWarning("AudioManager: the stored \"" + std::string(setting.key) + "\" is " +
                              std::to_string(value) + ", neither 0 nor 1; it reads as 1 (on)");
    return 1;
}

}  // namespace

int AudioManager::soundSwitch() {
    if (_soundSwitch == -1)
        _soundSwitch = ReadSwitch(context().Service<engine::SettingsService>().store(), SettingsKeys::Sound);
    return _soundSwitch;
}

void AudioManager::soundSwitch(int value) {
    _soundSwitch = value != 0 ? 1 : 0;
    SettingsKeys::Sound.Write(context().Service<engine::SettingsService>().store(), _soundSwitch);
    Reflash();
}

int AudioManager::vibratorSwitch() {
    if (_vibratorSwitch == -1)
        _vibratorSwitch = ReadSwitch(context().Service<engine::SettingsService>().store(), SettingsKeys::Vibrator);
    return _vibratorSwitch;
}

void AudioManager::vibratorSwitch(int value) {
    _vibratorSwitch = value != 0 ? 1 : 0;
    SettingsKeys::Vibrator.Write(context().Service<engine::SettingsService>().store(), _vibratorSwitch);
}

void AudioManager::PlaySound(std::string_view name, bool overLap, bool isLoop) {
    // The sources of one name are voices of one sound: a quiet one plays; when all are sounding, `overLap`
    // restarts the one furthest along.
    engine::AudioSource* quiet = nullptr;
    engine::AudioSource* furthest = nullptr;
    for (const auto& handle : audioSources) {
        engine::AudioSource* source = handle.Get();
        if (!source || source->name() != name) continue;
        if (!source->isPlaying()) {
            if (!quiet) quiet = source;
        } else if (!furthest || source->time() > furthest->time()) {
            furthest = source;
        }
    }
    if (!quiet && !furthest) {
        engine::Debug::LogWarning("AudioManager: no audio source named '" + std::string(name) + "'");
        return;
    }
    if (furthest && !overLap) return;
    engine::AudioSource* chosen = quiet ? quiet : furthest;
    chosen->SetLoop(isLoop);
    chosen->Play();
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
