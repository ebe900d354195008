/*
 * Factories that build a value rule for each type, all through Make, so that the type tag and the
 * default's variant alternative agree. Bounds are stored as double whatever the type.
 */
#include "level/file/level_value_rule.h"

#include <utility>

namespace {

LevelValueRule Make(std::string name, LevelValueType type, double min, double max, LevelValue defaultValue) {
    LevelValueRule rule;
    rule.name = std::move(name);
    rule.type = type;
    rule.min = min;
    rule.max = max;
    rule.defaultValue = std::move(defaultValue);
    return rule;
}

}  // namespace

LevelValueRule LevelValueRule::Bool(std::string name, bool defaultValue) {
    // The range stays 0 to 0 because a bool is not checked against it.
    return Make(std::move(name), LevelValueType::Bool, 0.0, 0.0, defaultValue);
}

LevelValueRule LevelValueRule::Integer(std::string name, int min, int max, int defaultValue) {
    return Make(std::move(name), LevelValueType::Integer, min, max, defaultValue);
}

LevelValueRule LevelValueRule::Number(std::string name, float min, float max, float defaultValue) {
    // Widening float to double is exact, so a default equal to a bound, such as 0.1f for both,
    // still counts as inside.
    return Make(std::move(name), LevelValueType::Number, min, max, defaultValue);
}

LevelValueRule LevelValueRule::Text(std::string name, std::vector<std::string> choices, std::string defaultValue) {
    LevelValueRule rule = Make(std::move(name), LevelValueType::Text, 0.0, 0.0, std::move(defaultValue));
    // Only texts carry choices, so they are set after Make.
    rule.choices = std::move(choices);
    return rule;
}

LevelValueRule LevelValueRule::Vector(std::string name, float min, float max, engine::Vector3 defaultValue) {
    return Make(std::move(name), LevelValueType::Vector3, min, max, defaultValue);
}
