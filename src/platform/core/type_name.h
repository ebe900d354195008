#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A readable class name for log lines (never used as a lookup key).
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
