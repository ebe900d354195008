#pragma once

#include <vector>

namespace engine {

// A rectangle to place in a square texture; PackShelves fills in its bottom-left corner.
struct PackItem {
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
};

// Places the items in rows (tallest first) in a `size` x `size` square, each with `gutter` empty pixels on every
// side; empty items stay at the origin. False when they do not all fit.
bool PackShelves(std::vector<PackItem>& items, int size, int gutter);

}  // namespace engine
