#pragma once

#include <cstddef>

namespace engine {

// Storage for the frames of timed routines: a frame that ends goes to a free list of its size class and the
// next routine of that class takes it, so starting routines allocates nothing once the same kinds have run
// before. Frames above the largest class come straight from the heap. Each thread keeps its own lists.
class RoutineFrameStore {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
};

}  // namespace engine
