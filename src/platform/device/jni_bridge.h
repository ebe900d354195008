#pragma once

#ifdef __ANDROID__

#include "platform/device/android_bridge.h"

namespace engine {

// The bridge on Android: JNI calls through the JNIEnv and activity that SDL holds (SDL_AndroidGetJNIEnv,
// SDL_AndroidGetActivity). Method signatures are built from the argument and result types; a Java exception is
// cleared and thrown on as a BridgeError with its text. Objects are kept as JNI global references.
class JniBridge final : public AndroidBridge {
public:
    PlatformRef CurrentActivity() override;
    PlatformRef FindClass(std::string_view className) override;
    BridgeValue Call(const PlatformRef& target, std::string_view method, const ReturnType& returns,
                     const std::vector<BridgeArg>& args) override;
    BridgeValue CallStatic(const PlatformRef& type, std::string_view method, const ReturnType& returns,
                           const std::vector<BridgeArg>& args) override;
    std::string OperatingSystem() override;
    std::string DeviceModel() override;

private:
    BridgeValue Invoke(const PlatformRef& target, bool isStatic, std::string_view method, const ReturnType& returns,
                       const std::vector<BridgeArg>& args);
    PlatformRef activity_;
};

}  // namespace engine

#endif  // __ANDROID__
