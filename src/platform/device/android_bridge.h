#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/bridge_value.h"

namespace engine {

// The narrow seam through which game code reaches Android platform objects: the current activity, methods by
// name with typed arguments, static methods of a class, classes by name, and the device's descriptions.
// On Android it goes over JNI (JniBridge); on a desktop a RecordingBridge answers as a device would.
// Main thread only. Failures throw BridgeError, and NullReferenceError for a call on a null object.
class AndroidBridge {
public:
    virtual ~AndroidBridge() = default;

    // The running activity, or null when there is none.
    virtual PlatformRef CurrentActivity() = 0;
    // The class with this name ("android.os.VibrationEffect"), or null when the platform has no such class.
    virtual PlatformRef FindClass(std::string_view className) = 0;
    // Calls the method `method` of `target` with `args`, answering a value of type `returns`.
    virtual BridgeValue Call(const PlatformRef& target, std::string_view method, const ReturnType& returns,
                             const std::vector<BridgeArg>& args) = 0;
    // Calls the static method `method` of the class `type` (from FindClass).
    virtual BridgeValue CallStatic(const PlatformRef& type, std::string_view method, const ReturnType& returns,
                                   const std::vector<BridgeArg>& args) = 0;
    // The operating system as one line, as "Android OS 8.0.0 / API-26 (OPR6.170623.013/4283548)".
    virtual std::string OperatingSystem() = 0;
    // The device model, as "samsung SM-G960F".
    virtual std::string DeviceModel() = 0;
};

}  // namespace engine
