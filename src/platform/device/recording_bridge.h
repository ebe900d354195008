#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/android_bridge.h"
#include "platform/device/bridge_call.h"

namespace engine {

// The desktop's bridge: it answers as an Android device of a chosen API level would (an activity, the
// "vibrator" system service with "vibrate" and "cancel", and from API level 26 "android.os.VibrationEffect" with
// "createOneShot" and "createWaveform"), checks arguments as the platform does, and keeps every call for tests
// (unless made not to) and writes it to the debug log for the developer tools' haptics log when asked. What the
// vibrator is asked to play can drive a controller rumble. A call that is neither kept nor logged builds no text.
class RecordingBridge final : public AndroidBridge {
public:
    // Called with the length and strength (1..255) of each vibration the device would play; 0, 0 to cancel.
    using VibrationOutput = std::function<void(std::int64_t milliseconds, int amplitude)>;

    // Calls kept at most; older ones are dropped first.
    static constexpr std::size_t kMaxCalls = 4096;

    explicit RecordingBridge(int apiLevel = 26, bool keepCalls = true);

    int apiLevel() const { return apiLevel_; }
    // Replaces the operating-system line (to try one the game cannot read).
    void SetOperatingSystem(std::string text) { operatingSystem_ = std::move(text); }
    void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }
    // A device without an activity, or whose "getSystemService" has no "vibrator" to give.
    void SetHasActivity(bool on) { hasActivity_ = on; }
    void SetHasVibrator(bool on) { hasVibrator_ = on; }
    // Writes each call to the debug log as it happens.
    void SetLogCalls(bool on) { logCalls_ = on; }
    // Keeps each call in `calls()`.
    void SetKeepCalls(bool on) { keepCalls_ = on; }
    void SetVibrationOutput(VibrationOutput output) { output_ = std::move(output); }

    const std::deque<BridgeCall>& calls() const { return calls_; }
    // The calls as text (BridgeCall::ToString), oldest first.
    std::vector<std::string> CallTexts() const;
    void ClearCalls() { calls_.clear(); }

    PlatformRef CurrentActivity() override;
    PlatformRef FindClass(std::string_view className) override;
    BridgeValue Call(const PlatformRef& target, std::string_view method, const ReturnType& returns,
                     const std::vector<BridgeArg>& args) override;
    BridgeValue CallStatic(const PlatformRef& type, std::string_view method, const ReturnType& returns,
                           const std::vector<BridgeArg>& args) override;
    std::string OperatingSystem() override { return operatingSystem_; }
    std::string DeviceModel() override { return deviceModel_; }

private:
    class FakeObject;

    // Keeps or logs one call; `target` is null for a class lookup.
    void Record(const PlatformRef* target, std::string_view method, const std::vector<BridgeArg>& args);
    BridgeValue Vibrate(const std::vector<BridgeArg>& args);
    BridgeValue CreateEffect(std::string_view method, const std::vector<BridgeArg>& args);
    void Output(std::int64_t milliseconds, int amplitude) const;

    int apiLevel_;
    std::string operatingSystem_;
    std::string deviceModel_ = "Dartblink Desktop";
    bool hasActivity_ = true;
    bool hasVibrator_ = true;
    bool logCalls_ = false;
    bool keepCalls_ = true;
    VibrationOutput output_;
    PlatformRef activity_;
    PlatformRef vibrator_;
    PlatformRef effectClass_;
    int effectsMade_ = 0;
    // Effects made before, taken again for a new one once nobody else holds them.
    std::vector<std::shared_ptr<FakeObject>> spareEffects_;
    std::deque<BridgeCall> calls_;
};

}  // namespace engine
