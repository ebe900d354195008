#pragma once

#include <string>

#include "framework/game_types.h"

// "None", "Tutorial", "Play", or the decimal number of an id without a name ("3").
std::string EnumProcessName(int id);
inline std::string EnumProcessName(EnumProcess id) { return EnumProcessName(static_cast<int>(id)); }
