#pragma once

#include <string_view>

#include "framework/name_code.h"
#include "platform/store/settings_store.h"

// An integer of the settings store with the value it reads as when absent.
struct IntSetting {
    std::string_view key;
    int defaultValue;

    int Read(const engine::SettingsStore& store) const { return store.GetInt(key, defaultValue); }
    void Write(engine::SettingsStore& store, int value) const { store.SetInt(key, value); }
};

// Every key the game keeps in the settings store, with its default.
class SettingsKeys {
public:
    static constexpr IntSetting LevelNum{NameCode::LevelNum, 1};
    static constexpr IntSetting TotalMoney{NameCode::TotalMoney, 0};
    // Switches: 1 on, 0 off.
    static constexpr IntSetting Sound{NameCode::PreSound, 1};
    static constexpr IntSetting Vibrator{NameCode::PreVibrator, 1};
    static constexpr IntSetting VibratorEnable{"VibratorEnable", 1};
    // The saved game data record as JSON text; written, never read back.
    static constexpr std::string_view Data = NameCode::PreData;
    // Scene-scoped keys (the scene's name followed by the key) and unscoped ones, integer or float.
    static constexpr int kSceneKeyDefault = -1;
    static constexpr int kCommonKeyDefault = -1;
};
