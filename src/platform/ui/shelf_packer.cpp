/*
 * Packs rectangles left to right on shelves, opening a new shelf above when a row is full.
 */
#include "platform/ui/shelf_packer.h"

#include <algorithm>
#include <numeric>

namespace engine {

bool PackShelves(std::vector<PackItem>& items, int size, int gutter) {
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorting indices leaves the caller's items in their order; the stable sort keeps equal
    // heights in input order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].height > items[b].height; });
    int x = 0, y = 0, shelfHeight = 0;
    for (const std::size_t i : order) {
        PackItem& item = items[i];
        if (item.width <= 0 || item.height <= 0) {
            item.x = item.y = 0;
            continue;
        }
        const int w = item.width + 2 * gutter;
        const int h = item.height + 2 * gutter;
        if (x + w > size) {
            x = 0;
            y += shelfHeight;
            shelfHeight = 0;
        }
        // Also catches an item wider than the square; items placed before a failure keep their
        // positions. With size 64 and gutter 1, two 30x30 items fill a row exactly.
        if (x + w > size || y + h > size) return false;
        item.x = x + gutter;
        item.y = y + gutter;
        x += w;
        shelfHeight = std::max(shelfHeight, h);
    }
    return true;
}

}  // namespace engine
