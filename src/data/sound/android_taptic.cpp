/*
 * Turns haptic kinds into calls on Android's vibrator service, made through the engine's platform
 * bridge. The vibrator, the effect class and the API level are cached in static members tied to
 * the bridge's generation, and the paths that use them pass through Initialize first, which drops
 * them when the bridge has changed. From API level 26 a vibration is built as an effect object and
 * then handed to the vibrator; below that the duration or pattern is passed directly. Single
 * pulses and waveforms take separate paths, which differ in what they do without the effect class.
 */
#include "data/sound/android_taptic.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/debug.h"
#include "platform/device/bridge_errors.h"
#include "platform/device/device_bridge.h"
#include "platform/device/handheld.h"

namespace {

constexpr const char* kEffectClass = "android.os.VibrationEffect";

// Asked for anew at each use instead of being kept, so calls go to the bridge that is current.
engine::AndroidBridge& Bridge() { return engine::DeviceBridge::Current(); }

engine::BridgeArg Effect(const engine::PlatformRef& effect) { return engine::ObjectArg{effect, kEffectClass}; }

// The arguments and result types of a one-shot, built once and refilled for each vibration, so that a haptic
// builds no lists or texts of its own.
struct OneShotCall {
    engine::ReturnType effectType = engine::ReturnType::Object(kEffectClass);
    // The element types matter as much as the values: Android's createOneShot takes a long and an
    // int, so refills must keep a 64-bit duration first and a 32-bit amplitude second.
    std::vector<engine::BridgeArg> create{std::int64_t{0}, std::int32_t{0}};
    std::vector<engine::BridgeArg> vibrate{engine::ObjectArg{nullptr, kEffectClass}};
};

OneShotCall& OneShot() {
    static OneShotCall call;
    return call;
}

std::vector<std::int32_t> Ints(const std::vector<int>& values) { return {values.begin(), values.end()}; }

// A decimal integer with blanks around it ignored, as " 26 "; false for anything else.
bool ParseLevel(std::string_view text, int& out) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign, so it is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "26a" is refused although `out` already holds 26 by then,
    // so callers must test the result before using `out`.
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void AndroidTaptic::Initialize() {
    if (bridgeGeneration == engine::DeviceBridge::generation()) return;
    // Recorded before the lookup, so a failed lookup is not repeated on every haptic; it is tried
    // again only when the generation changes.
    bridgeGeneration = engine::DeviceBridge::generation();
    _sdkVersion = -1;
    // These references came from the earlier bridge and must not be used with the new one.
    currentActivity = androidVibrator = vibrationEffectClass = vibrationEffect = nullptr;
    try {
        currentActivity = Bridge().CurrentActivity();
        if (currentActivity)
            androidVibrator = engine::AsObject(Bridge().Call(currentActivity, "getSystemService",
                                                             engine::ReturnType::Object("java.lang.Object"),
                                                             {std::string("vibrator")}));
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("AndroidTaptic: no vibrator (") + e.what() + ")");
        androidVibrator = nullptr;
    }
}

void AndroidTaptic::Haptic(HapticTypes type) {
    Initialize();
    try {
        switch (type) {
            case HapticTypes::Selection:
            case HapticTypes::LightImpact:
                AndroidVibrate(LightDuration, LightAmplitude);
                break;
            case HapticTypes::MediumImpact:
                AndroidVibrate(MediumDuration, MediumAmplitude);
                break;
            case HapticTypes::HeavyImpact:
                AndroidVibrate(HeavyDuration, HeavyAmplitude);
                break;
            case HapticTypes::Success:
                // The -1 is Android's repeat index for playing a pattern once. The success pattern
                // lasts 0 + 20 + 20 + 80 = 120 ms, with amplitude 0 during the middle 20 ms.
                AndroidVibrate(_successPattern, _successPatternAmplitude, -1);
                break;
            case HapticTypes::Warning:
                AndroidVibrate(_warningPattern, _warningPatternAmplitude, -1);
                break;
            case HapticTypes::Failure:
                AndroidVibrate(_failurePattern, _failurePatternAmplitude, -1);
                break;
            default:
                break;
        }
    } catch (const engine::NullReferenceError& e) {
        engine::Debug::LogError(std::string("AndroidTaptic.Haptic: NullReferenceError: ") + e.what());
    }
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds) {
    Initialize();
    if (androidVibrator) Bridge().Call(androidVibrator, "vibrate", engine::ReturnType::Void(), {milliseconds});
}

void AndroidTaptic::AndroidVibrate(std::int64_t milliseconds, int amplitude) {
    // Asking for the version also runs Initialize, so androidVibrator is up to date for the rest
    // of the method.
    if (AndroidSDKVersion() < 26) {
        AndroidVibrate(milliseconds);
        return;
    }
    VibrationEffectClassInitialization();
    if (!vibrationEffectClass) {
        AndroidVibrate(milliseconds);
        return;
    }
    OneShotCall& call = OneShot();
    call.create[0] = milliseconds;
    call.create[1] = std::int32_t{amplitude};
    vibrationEffect =
        engine::AsObject(Bridge().CallStatic(vibrationEffectClass, "createOneShot", call.effectType, call.create));
    if (vibrationEffect && androidVibrator) {
        // std::get needs the slot to hold an ObjectArg, which OneShotCall's initial value ensures;
        // only the object changes and the class name stays. The slot keeps a reference to this
        // effect until the next one-shot replaces it.
        std::get<engine::ObjectArg>(call.vibrate[0]).object = vibrationEffect;
        Bridge().Call(androidVibrator, "vibrate", engine::ReturnType::Void(), call.vibrate);
    } else {
        // Reached when no effect was made or there is no vibrator; the plain form checks the
        // vibrator itself, so the second case ends quietly.
        AndroidVibrate(milliseconds);
    }
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern, const std::vector<int>& amplitudes,
                                   int repeat) {
    Waveform(pattern, &amplitudes, repeat);
}

void AndroidTaptic::AndroidVibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    Waveform(pattern, nullptr, repeat);
}

void AndroidTaptic::Waveform(const std::vector<std::int64_t>& pattern, const std::vector<int>* amplitudes, int repeat) {
    if (AndroidSDKVersion() < 26) {
        if (androidVibrator)
            Bridge().Call(androidVibrator, "vibrate", engine::ReturnType::Void(), {pattern, std::int32_t{repeat}});
        return;
    }
    VibrationEffectClassInitialization();
    // Unlike a one-shot, a waveform has no plain fallback here: without the effect class nothing
    // plays.
    if (!vibrationEffectClass) return;
    std::vector<engine::BridgeArg> args{pattern};
    // The amplitudes go between the pattern and the repeat index, which selects the three-argument
    // createWaveform; without them the list fits the two-argument one.
    if (amplitudes) args.emplace_back(Ints(*amplitudes));
    args.emplace_back(std::int32_t{repeat});
    vibrationEffect = engine::AsObject(
        Bridge().CallStatic(vibrationEffectClass, "createWaveform", engine::ReturnType::Object(kEffectClass), args));
    if (vibrationEffect && androidVibrator)
        Bridge().Call(androidVibrator, "vibrate", engine::ReturnType::Void(), {Effect(vibrationEffect)});
}

void AndroidTaptic::AndroidCancelVibrations() {
    Initialize();
    Bridge().Call(androidVibrator, "cancel", engine::ReturnType::Void(), {});
}

int AndroidTaptic::AndroidSDKVersion() {
    Initialize();
    // -1 means not read yet. The check must follow Initialize, which resets the value when the
    // bridge has changed.
    if (_sdkVersion != -1) return _sdkVersion;
    const std::string os = Bridge().OperatingSystem();
    const std::size_t dash = os.find('-');
    int level = -1;
    // Three characters must follow the first dash. In "... / API-26 (...)" they are "26 ", and
    // ParseLevel drops the blank to give 26; a three-digit level fills all of them.
    if (dash == std::string::npos || dash + 4 > os.size() ||
        !ParseLevel(std::string_view(os).substr(dash + 1, 3), level))
        throw std::invalid_argument("no API level in the operating-system line '" + os + "'");
    _sdkVersion = level;
    return _sdkVersion;
}

void AndroidTaptic::VibrationEffectClassInitialization() {
    // Has to come before the null test, since a change of bridge clears the cached class. A lookup
    // that gives null is not remembered and is made again on the next call.
    Initialize();
    if (!vibrationEffectClass) vibrationEffectClass = Bridge().FindClass(kEffectClass);
}

void AndroidTaptic::Vibrate() { AndroidVibrate(MediumDuration); }

void AndroidTaptic::Vib() { engine::Handheld::Vibrate(); }
