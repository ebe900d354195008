/*
 * Factories that build a value spec for each type. Each passes its type tag, bounds and default to
 * Make, which fills in the fields they share, and Text then adds its choices.
 */
#include "level/file/level_value_spec.h"

#include <utility>

namespace {

LevelValueSpec Make(std::string name, LevelValueType type, double min, double max, LevelValue defaultValue) {
    LevelValueSpec spec;
    spec.name = std::move(name);
    spec.type = type;
    spec.min = min;
    spec.max = max;
    spec.defaultValue = std::move(defaultValue);
    return spec;
}

}  // namespace

LevelValueSpec LevelValueSpec::Bool(std::string name, bool defaultValue) {
    // The default must reach the variant as a bool, since the alternative held is what TypeOf
    // reports; the zero bounds are placeholders.
    return Make(std::move(name), LevelValueType::Bool, 0.0, 0.0, defaultValue);
}

LevelValueSpec LevelValueSpec::Integer(std::string name, int min, int max, int defaultValue) {
    // An int converts to double without loss, so the bounds keep their exact values.
    return Make(std::move(name), LevelValueType::Integer, min, max, defaultValue);
}

LevelValueSpec LevelValueSpec::Number(std::string name, float min, float max, float defaultValue) {
    return Make(std::move(name), LevelValueType::Number, min, max, defaultValue);
}

LevelValueSpec LevelValueSpec::Text(std::string name, std::vector<std::string> choices, std::string defaultValue) {
    LevelValueSpec spec = Make(std::move(name), LevelValueType::Text, 0.0, 0.0, std::move(defaultValue));
    spec.choices = std::move(choices);
    return spec;
}

LevelValueSpec LevelValueSpec::Vector(std::string name, float min, float max, engine::Vector3 defaultValue) {
    // One pair of bounds is stored for the whole vector, not one for each axis.
    return Make(std::move(name), LevelValueType::Vector3, min, max, defaultValue);
}
