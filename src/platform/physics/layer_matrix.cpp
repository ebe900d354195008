/*
 * Writes both rows of a pair so the matrix stays symmetric: for layers 3 and 8, bit 8 of row 3 and
 * bit 3 of row 8.
 */
#include "platform/physics/layer_matrix.h"

namespace engine {

bool LayerMatrix::SetCollides(int a, int b, bool collide) {
    if (!Valid(a) || !Valid(b)) return false;
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    if (collide) {
        masks_[ua] |= 1u << b;
        masks_[ub] |= 1u << a;
    } else {
        masks_[ua] &= ~(1u << b);
        masks_[ub] &= ~(1u << a);
    }
    return true;
}

}  // namespace engine
