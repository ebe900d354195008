#pragma once

#include <cstdint>

namespace engine {

// What a looping tween does at the end of each pass.
enum class LoopType : std::uint8_t {
    Restart,  // every pass runs from the start values to the end values
    Yoyo,     // passes alternate forward and back
};

}  // namespace engine
