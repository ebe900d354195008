#include "level/file/level_value_spec.h"

#include <utility>

LevelValueSpec LevelValueSpec::Bool(std::string name, bool defaultValue) {
    LevelValueSpec spec;
    spec.name = std::move(name);
    spec.type = LevelValueType::Bool;
    spec.defaultValue = defaultValue;
    return spec;
}

LevelValueSpec LevelValueSpec::Integer(std::string name, int min, int max, int defaultValue) {
    LevelValueSpec spec;
    spec.name = std::move(name);
    spec.type = LevelValueType::Integer;
    spec.min = min;
    spec.max = max;
    spec.defaultValue = defaultValue;
    return spec;
}

LevelValueSpec LevelValueSpec::Number(std::string name, float min, float max, float defaultValue) {
    LevelValueSpec spec;
    spec.name = std::move(name);
    spec.type = LevelValueType::Number;
    spec.min = min;
    spec.max = max;
    spec.defaultValue = defaultValue;
    return spec;
}

LevelValueSpec LevelValueSpec::Text(std::string name, std::vector<std::string> choices, std::string defaultValue) {
    LevelValueSpec spec;
    spec.name = std::move(name);
    spec.type = LevelValueType::Text;
    spec.choices = std::move(choices);
    spec.defaultValue = std::move(defaultValue);
    return spec;
}

LevelValueSpec LevelValueSpec::Vector(std::string name, float min, float max, engine::Vector3 defaultValue) {
    LevelValueSpec spec;
    spec.name = std::move(name);
    spec.type = LevelValueType::Vector3;
    spec.min = min;
    spec.max = max;
    spec.defaultValue = defaultValue;
    return spec;
}
