#pragma once

#include <string>
#include <string_view>

namespace engine {

// The file at `relative` under the program's assets/ folder: next to the program (or up to three folders above
// it), else in the source tree; empty when neither has it. Inside an Android package the path is `relative`
// itself, which the asset reader opens in the package's assets.
std::string FindAsset(std::string_view relative);
// The same for a folder under assets/ ("levels").
std::string FindAssetFolder(std::string_view relative);

}  // namespace engine
