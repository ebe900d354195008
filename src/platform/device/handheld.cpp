/*
 * Vibrates the device by walking from the activity to its vibrator service and calling that,
 * stopping quietly when either is null and logging whatever the bridge throws.
 */
#include "platform/device/handheld.h"

#include <exception>
#include <string>

#include "platform/core/debug.h"
#include "platform/device/device_bridge.h"

namespace engine {

void Handheld::Vibrate() {
    try {
        AndroidBridge& bridge = DeviceBridge::Current();
        const PlatformRef activity = bridge.CurrentActivity();
        if (!activity) return;
        const PlatformRef vibrator = AsObject(bridge.Call(
            activity, "getSystemService", ReturnType::Object("java.lang.Object"), {std::string("vibrator")}));
        if (!vibrator) return;
        // The argument must be a 64-bit value: its type selects the overload vibrate(long).
        bridge.Call(vibrator, "vibrate", ReturnType::Void(), {std::int64_t{kDefaultVibrationMilliseconds}});
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("Handheld.Vibrate: ") + e.what());
    }
}

}  // namespace engine
