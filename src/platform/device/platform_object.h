#pragma once

#include <memory>
#include <string>

namespace engine {

// An object of the platform reached through the AndroidBridge (a Java object or class on Android). The bridge
// that made it releases the platform's reference when the last PlatformRef goes.
class PlatformObject {
public:
    virtual ~PlatformObject() = default;
    // A short readable name ("vibrator", "android.os.VibrationEffect") for logs.
    virtual std::string Describe() const = 0;
};

// Null stands for the platform's null.
using PlatformRef = std::shared_ptr<PlatformObject>;

}  // namespace engine
