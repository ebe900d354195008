#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// The memory Recast and Detour work in while a tile is built: while a Scope is open on this thread, their
// allocations are cut from a few large blocks and their frees do nothing; Reset hands everything back at once.
// Once the blocks have grown to a build's needs, building allocates nothing from the heap. Outside a scope
// both libraries use the heap as usual.
class NavBuildArena {
public:
    // Points Recast's and Detour's allocators at this arena until it closes. Whatever they allocate in it must
    // be freed (or no longer used) before then.
    class Scope {
    public:
        explicit Scope(NavBuildArena& arena);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NavBuildArena* previous_;
    };

    NavBuildArena();

    void* Allocate(std::size_t size);
    bool Owns(const void* pointer) const;
    // Forgets every allocation. Blocks that grew in the last build are joined into one, so that the next build
    // of the same size fits in it.
    void Reset();

    // Allocations Recast and Detour made from the heap, outside any scope, in the whole process so far.
    static std::size_t heapAllocations();

    // Bytes held in blocks, and the most a build has used.
    std::size_t capacity() const;
    std::size_t peak() const { return peak_; }

private:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
        std::size_t used = 0;
    };

    std::vector<Block> blocks_;
    std::size_t inUse_ = 0;
    std::size_t peak_ = 0;
};

}  // namespace engine
