#pragma once

#include <algorithm>
#include <iterator>

namespace engine {

// A stable sort in place that asks for no buffer (std::stable_sort does), for short ranges that are mostly in
// order already: gradient keys, the items of a tween sequence.
template <class It, class Less>
void InsertionSort(It first, It last, Less less) {
    for (It it = first; it != last; ++it) std::rotate(std::upper_bound(first, it, *it, less), it, std::next(it));
}

}  // namespace engine
