#pragma once

#include <cstdint>
#include <memory>

#include "platform/device/android_bridge.h"

namespace engine {

class RecordingBridge;

// The process's one bridge to the platform (a device has one activity and one vibrator, whatever the number of
// engine contexts). Main thread only.
class DeviceBridge {
public:
    // The bridge in use: the one installed last, else the platform's own, made on first use: JNI through SDL on
    // Android, a RecordingBridge answering as API level 26 elsewhere (keeping no calls).
    static AndroidBridge& Current();
    // Puts `bridge` in use for the whole process. Objects got from the bridge before belong to the old one: their
    // holders see `generation()` change and get them again.
    template <class T>
    static T& Install(std::unique_ptr<T> bridge) {
        T& ref = *bridge;
        Replace(std::move(bridge));
        return ref;
    }
    // Goes back to the platform's own bridge at the next use.
    static void Uninstall() { Replace(nullptr); }
    // Grows each time the bridge in use changes.
    static std::uint64_t generation();
    // The bridge in use when it is a RecordingBridge (on a desktop), else null.
    static RecordingBridge* Recording();

private:
    static void Replace(std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace engine
