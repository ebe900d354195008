#pragma once

#include <string>

namespace engine {

// Appends value with a fixed number of decimals, always with '.' as the decimal point whatever the C locale.
// Values that round to zero are written without a minus sign.
void AppendFixed(std::string& out, float value, int decimals);

// Writes "(a, b, ...)" with every component in fixed notation; used by the value types' ToString().
std::string FormatTuple(const char* prefix, const float* values, int count, int decimals);

}  // namespace engine
