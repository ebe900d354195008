#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Where Bullet's memory comes from: blocks of up to 1 KiB from free lists kept by size (16-byte steps), so that
// bodies joining and leaving the world again (broadphase proxies, tree nodes, manifolds) reuse the blocks of
// those that left instead of asking the heap each time; larger blocks come from the heap. An empty list takes a
// slab of several blocks at once (growing with each slab of that size), so a new peak of one size seldom asks
// the heap. Blocks are zeroed, as Bullet's own allocator gives them. Installed before main, before Bullet
// allocates anything, for the whole process; the lists are guarded, and never shrink (they hold what the
// busiest moment needed).
class BulletMemory {
public:
    // Makes sure the allocator is installed (it is from the start; this links it into any program using physics).
    static void Install();
    // Blocks Bullet took and has not given back.
    static std::uint64_t blocksInUse();
    // How many times the heap was asked: for a slab (a free list was empty) or for a large block.
    static std::uint64_t heapRequests();

    // Bullet's allocation hooks, also callable directly.
    static void* Allocate(std::size_t size);
    static void Free(void* block);
};

}  // namespace engine
