/*
 * Turns a Vector3 into text by packing x, y and z for FormatTuple.
 */
#include "platform/math/vector3.h"

#include "platform/math/format_fixed.h"

namespace engine {

std::string Vector3::ToString() const {
    const float values[] = {x, y, z};
    return FormatTuple("", values, 3, 2);
}

}  // namespace engine
