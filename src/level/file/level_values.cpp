/*
 * Holds named values in a flat list searched from the front, so declaration order survives and a
 * lookup costs one pass. The typed getters all go through Read, which turns a missing name and a
 * wrong type into the same logged error and a null.
 */
#include "level/file/level_values.h"

#include "platform/core/debug.h"

void LevelValues::Set(std::string name, LevelValue value) {
    for (auto& [key, held] : items_) {
        if (key == name) {
            // Replaced in place, so the entry keeps its position in the list.
            held = std::move(value);
            return;
        }
    }
    items_.emplace_back(std::move(name), std::move(value));
}

const LevelValue* LevelValues::Find(std::string_view name) const {
    for (const auto& [key, value] : items_)
        if (key == name) return &value;
    // A found pointer leads into items_; a later Set that appends may move the entries and leave
    // it dangling.
    return nullptr;
}

template <class T>
const T* LevelValues::Read(std::string_view name, const char* type) const {
    const LevelValue* value = Find(name);
    // The type must match exactly: a value held as int is not converted for Number, which logs and
    // answers 0.
    const T* held = value ? std::get_if<T>(value) : nullptr;
    if (!held) {
        engine::Debug::LogError("level values: no " + std::string(type) + " value \"" + std::string(name) +
                                "\" is declared for this template in the level catalogue");
    }
    return held;
}

bool LevelValues::Bool(std::string_view name) const {
    const bool* value = Read<bool>(name, "true/false");
    return value && *value;
}

int LevelValues::Integer(std::string_view name) const {
    const int* value = Read<int>(name, "whole-number");
    return value ? *value : 0;
}

float LevelValues::Number(std::string_view name) const {
    const float* value = Read<float>(name, "number");
    return value ? *value : 0.0f;
}

const std::string& LevelValues::Text(std::string_view name) const {
    // Static, so the reference returned for a missing text outlives the call.
    static const std::string kNone;
    const std::string* value = Read<std::string>(name, "text");
    return value ? *value : kNone;
}

engine::Vector3 LevelValues::Vector(std::string_view name) const {
    const engine::Vector3* value = Read<engine::Vector3>(name, "[x, y, z]");
    return value ? *value : engine::Vector3{};
}
