#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/engine_context.h"

// The settings-store integers behind the sound and vibration switches ("sound", "vibrator", "VibratorEnable"),
// reached through the context: `context.Service<SwitchSettings>()`. Until this reaches the settings store the
// values live in memory for the run.
class SwitchSettings final : public engine::EngineService {
public:
    explicit SwitchSettings(engine::EngineContext& context) : context_(context) {}

    // The key's value, or `defaultValue` when it is absent.
    int GetInt(std::string_view key, int defaultValue) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

private:
    [[maybe_unused]] engine::EngineContext& context_;
    std::map<std::string, int, std::less<>> values_;
};
