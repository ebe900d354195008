#pragma once

#include <string>
#include <variant>

#include "platform/math/vector3.h"

// The types a per-template value of a level entry may have: true/false, a whole number, a number, a text
// (optionally one of a set), a 3-vector [x, y, z].
enum class LevelValueType { Bool, Integer, Number, Text, Vector3 };

// One value; its alternative follows LevelValueType's order.
using LevelValue = std::variant<bool, int, float, std::string, engine::Vector3>;

inline LevelValueType TypeOf(const LevelValue& value) { return static_cast<LevelValueType>(value.index()); }
