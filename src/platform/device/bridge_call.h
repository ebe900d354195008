#pragma once

#include <string>
#include <vector>

#include "platform/device/bridge_value.h"

namespace engine {

// One use of the bridge as a RecordingBridge keeps it: a method of an object, a static method of a class, or a
// class lookup (empty target, method "FindClass").
struct BridgeCall {
    std::string target;  // the object's or class's description
    std::string method;
    std::vector<BridgeArg> args;

    // As Java source would read: vibrator.vibrate(20L), android.os.VibrationEffect.createOneShot(20L, 40).
    std::string ToString() const;
};

}  // namespace engine
