#include "platform/device/device_bridge.h"

#include "platform/device/recording_bridge.h"
#ifdef __ANDROID__
#include "platform/device/jni_bridge.h"
#endif

namespace engine {

namespace {

struct BridgeSlot {
    std::unique_ptr<AndroidBridge> bridge;
    std::uint64_t generation = 1;
};

BridgeSlot& Slot() {
    static BridgeSlot slot;
    return slot;
}

}  // namespace

AndroidBridge& DeviceBridge::Current() {
    BridgeSlot& slot = Slot();
    if (!slot.bridge) {
#ifdef __ANDROID__
        slot.bridge = std::make_unique<JniBridge>();
#else
        // Nothing reads the calls of the desktop's own bridge (the developer tools log them as they happen).
        slot.bridge = std::make_unique<RecordingBridge>(26, false);
#endif
    }
    return *slot.bridge;
}

std::uint64_t DeviceBridge::generation() { return Slot().generation; }

RecordingBridge* DeviceBridge::Recording() { return dynamic_cast<RecordingBridge*>(&Current()); }

void DeviceBridge::Replace(std::unique_ptr<AndroidBridge> bridge) {
    BridgeSlot& slot = Slot();
    slot.bridge = std::move(bridge);
    ++slot.generation;
}

}  // namespace engine
