#pragma once

#include <cstdint>
#include <vector>

#include "framework/game_types.h"
#include "platform/device/platform_object.h"

// Plays each haptic kind on the Android vibrator service, through the engine's bridge to platform objects: a
// one-shot with an amplitude or a waveform from API level 26, plain vibrations before it.
class AndroidTaptic {
public:
    // Milliseconds.
    static constexpr std::int64_t LightDuration = 20;
    static constexpr std::int64_t MediumDuration = 40;
    static constexpr std::int64_t HeavyDuration = 80;
    // The vibrator's 1..255 scale.
    static constexpr int LightAmplitude = 40;
    static constexpr int MediumAmplitude = 120;
    static constexpr int HeavyAmplitude = 255;

    // Waveforms: a leading zero wait, then on and off stretches; each timing pairs with the amplitude of its index.
    static inline const std::vector<std::int64_t> _successPattern{0, LightDuration, LightDuration, HeavyDuration};
    static inline const std::vector<int> _successPatternAmplitude{0, LightAmplitude, 0, HeavyAmplitude};
    static inline const std::vector<std::int64_t> _warningPattern{0, HeavyDuration, LightDuration, MediumDuration};
    static inline const std::vector<int> _warningPatternAmplitude{0, HeavyAmplitude, 0, MediumAmplitude};
    static inline const std::vector<std::int64_t> _failurePattern{
        0, MediumDuration, LightDuration, MediumDuration, LightDuration, HeavyDuration, LightDuration, LightDuration};
    static inline const std::vector<int> _failurePatternAmplitude{0, MediumAmplitude, 0, MediumAmplitude,
                                                                  0, HeavyAmplitude,  0, LightAmplitude};

    // Plays the haptic of `type`; other values do nothing. A call on a null platform object is logged here; other
    // failures (an API level that cannot be read, a platform exception) go to the caller.
    static void Haptic(HapticTypes type);

    // The vibrator's "vibrate" for `milliseconds`, if there is a vibrator.
    static void AndroidVibrate(std::int64_t milliseconds);
    // A one-shot at `amplitude`; before API level 26, or without the effect class, a plain vibration.
    static void AndroidVibrate(std::int64_t milliseconds, int amplitude);
    // A waveform with amplitudes; before API level 26 the pattern alone (the amplitudes are dropped).
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                               int repeat);
    // A waveform without amplitudes.
    static void AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat);
    // The vibrator's "cancel"; with no vibrator it is a NullReferenceError.
    static void AndroidCancelVibrations();
    // The API level from the operating-system line ("... / API-26 (...)"), read once and kept. A line it cannot
    // be read from throws std::invalid_argument and is read again next time.
    static int AndroidSDKVersion();
    // Looks up "android.os.VibrationEffect" once it is needed, and keeps it.
    static void VibrationEffectClassInitialization();
    // MediumDuration alone.
    static void Vibrate();
    // The engine's plain device vibration.
    static void Vib();

private:
    // Gets the activity and the vibrator once per bridge (again when another bridge is installed).
    static void Initialize();
    // The two waveform forms: with `amplitudes` or, when null, without.
    static void Waveform(const std::vector<std::int64_t>& pattern, const std::vector<int>* amplitudes, int repeat);

    static inline int _sdkVersion = -1;
    static inline engine::PlatformRef currentActivity;
    static inline engine::PlatformRef androidVibrator;
    static inline engine::PlatformRef vibrationEffectClass;
    static inline engine::PlatformRef vibrationEffect;
    static inline std::uint64_t bridgeGeneration = 0;
};
