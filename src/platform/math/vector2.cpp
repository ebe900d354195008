/*
 * Turns a Vector2 into text by packing x and y for FormatTuple.
 */
#include "platform/math/vector2.h"

#include "platform/math/format_fixed.h"

namespace engine {

std::string Vector2::ToString() const {
    const float values[] = {x, y};
    return FormatTuple("", values, 2, 2);
}

}  // namespace engine
