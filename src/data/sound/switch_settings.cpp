/*
 * Reads and writes named integers in a map held in memory. The map's transparent comparison lets a
 * string_view be looked up without building a string; SetInt makes one just for a new key.
 */
#include "data/sound/switch_settings.h"

int SwitchSettings::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SwitchSettings::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        it->second = value;
    }
}

bool SwitchSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
