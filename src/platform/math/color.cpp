/*
 * Writes the four channels with three decimals, such as RGBA(1.000, 0.000, 0.000, 1.000).
 */
#include "platform/math/color.h"

#include "platform/math/format_fixed.h"

namespace engine {

std::string Color::ToString() const {
    const float values[] = {r, g, b, a};
    return FormatTuple("RGBA", values, 4, 3);
}

}  // namespace engine
