#pragma once

#include <string>
#include <string_view>

namespace engine {

// The file at `relative` under the program's assets/ folder: next to the program (or up to three folders above
// it), else in the source tree; empty when neither has it.
std::string FindAsset(std::string_view relative);

}  // namespace engine
