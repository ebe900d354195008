#pragma once

#include <string_view>
#include <vector>

#include "framework/base_func_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/handle.h"

// Owns the scene's sound sources (on its object and below it), plays a sound by its object's name, and keeps the
// two stored switches that the settings button shows: sound on/off (which mutes every source by its volume) and
// vibration on/off.
class AudioManager : public BaseFuncManager {
public:
    static constexpr std::string_view kClassName = "AudioManager";
    std::string_view ClassName() const override { return kClassName; }

    // 1 on, 0 off. Read from the settings store on first use ("sound", default 1; a stored value other than 0 and
    // 1 reads as 1); setting it stores the value (any non-zero as 1) and refreshes every source's volume.
    int soundSwitch();
    void soundSwitch(int value);
    // 1 on, 0 off ("vibrator", default 1, read as "sound" is); setting it only stores the value.
    int vibratorSwitch();
    void vibratorSwitch(int value);

    // Plays a source whose object is called `name`, unless one of them is playing already and `overLap` is false.
    // Several sources of one name are voices of one sound: the first quiet one plays, so that plays close together
    // sound over each other; when all are sounding, `overLap` restarts the one furthest along. A name without a
    // source logs one line and plays nothing.
    void PlaySound(std::string_view name, bool overLap, bool isLoop);
    // Every source's volume <- soundSwitch (1.0 or 0.0).
    void Reflash();

    const std::vector<engine::Handle<engine::AudioSource>>& AudioSources() const { return audioSources; }

protected:
    void OnCreate() override;

private:
    int _soundSwitch = -1;
    int _vibratorSwitch = -1;
    std::vector<engine::Handle<engine::AudioSource>> audioSources;
};
