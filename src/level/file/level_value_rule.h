#pragma once

#include <string>
#include <vector>

#include "level/file/level_value.h"

// A per-template value an entry of a level file may set (under its "values"): its name (the field it sets, such
// as "traceDistance"), its type, the range it must lie in (inclusive; for a 3-vector, each coordinate), the
// texts it may be (empty: any text up to 64 characters) and the value it has when the entry leaves it out.
struct LevelValueRule {
    std::string name;
    LevelValueType type = LevelValueType::Number;
    double min = 0.0;
    double max = 0.0;
    std::vector<std::string> choices;
    LevelValue defaultValue = 0.0f;

    static LevelValueRule Bool(std::string name, bool defaultValue);
    static LevelValueRule Integer(std::string name, int min, int max, int defaultValue);
    static LevelValueRule Number(std::string name, float min, float max, float defaultValue);
    static LevelValueRule Text(std::string name, std::vector<std::string> choices, std::string defaultValue);
    static LevelValueRule Vector(std::string name, float min, float max, engine::Vector3 defaultValue);
};
