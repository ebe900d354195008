/*
 * Routes the allocation hooks of Recast and Detour to a per-thread arena or to the heap. A Scope
 * sets the thread's current arena, Take and Give consult it, and Allocate cuts pieces off the
 * newest block. Pieces are not returned singly; Reset makes the blocks reusable as a whole, so it
 * must wait until nothing in them is used any more.
 */
#include "platform/nav/nav_build_arena.h"

#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kFirstBlock = std::size_t{1} << 20;

thread_local NavBuildArena* current = nullptr;
std::atomic<std::size_t> heapTaken{0};

void* Take(std::size_t size) {
    if (current) return current->Allocate(size);
    heapTaken.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}

void Give(void* pointer) {
    // Only the open scope's arena is asked; a pointer it does not own is taken to come from malloc
    // and freed, even inside a scope.
    if (!pointer || (current && current->Owns(pointer))) return;
    std::free(pointer);
}

void* RecastAllocate(std::size_t size, rcAllocHint) { return Take(size); }
void* DetourAllocate(std::size_t size, dtAllocHint) { return Take(size); }

// Both libraries' defaults are malloc and free, which these fall back to: memory they handed out before the
// hooks went in is freed the same way.
void InstallHooks() {
    static std::once_flag once;
    std::call_once(once, [] {
        rcAllocSetCustom(&RecastAllocate, &Give);
        dtAllocSetCustom(&DetourAllocate, &Give);
    });
}

}  // namespace

NavBuildArena::NavBuildArena() { InstallHooks(); }

NavBuildArena::Scope::Scope(NavBuildArena& arena) : previous_(current) { current = &arena; }

// Putting back the previous arena, not null, lets scopes nest.
NavBuildArena::Scope::~Scope() { current = previous_; }

std::size_t NavBuildArena::heapAllocations() { return heapTaken.load(std::memory_order_relaxed); }

void* NavBuildArena::Allocate(std::size_t size) {
    // Rounded up to whole alignment units, so the next piece starts aligned too: with 16, a size
    // of 20 takes 32 and 0 takes 16.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + kAlign - 1) / kAlign * kAlign;
    Block* block = blocks_.empty() ? nullptr : &blocks_.back();
    if (!block || block->size - block->used < rounded) {
        // Sizes double from 1 MiB to 2 and 4; a larger request gets a block of its own size. Room
        // left in older blocks waits for Reset.
        const std::size_t last = block ? block->size : kFirstBlock / 2;
        Block fresh;
        fresh.size = std::max(last * 2, rounded);
        fresh.data.reset(new (std::nothrow) std::byte[fresh.size]);
        if (!fresh.data) return nullptr;  // both libraries report a failed allocation as a failed step
        blocks_.push_back(std::move(fresh));
        block = &blocks_.back();
    }
    void* pointer = block->data.get() + block->used;
    block->used += rounded;
    inUse_ += rounded;
    peak_ = std::max(peak_, inUse_);
    return pointer;
}

bool NavBuildArena::Owns(const void* pointer) const {
    const auto* p = static_cast<const std::byte*>(pointer);
    for (const Block& block : blocks_)
        if (p >= block.data.get() && p < block.data.get() + block.size) return true;
    return false;
}

void NavBuildArena::Reset() {
    if (blocks_.size() > 1) {
        Block joined;
        // Blocks of 1 and 2 MiB become one of 3. The sum is taken before the blocks go; if the new
        // block cannot be had, the arena starts again from none.
        joined.size = capacity();
        joined.data.reset(new (std::nothrow) std::byte[joined.size]);
        blocks_.clear();
        if (joined.data) blocks_.push_back(std::move(joined));
    }
    for (Block& block : blocks_) block.used = 0;
    inUse_ = 0;
}

std::size_t NavBuildArena::capacity() const {
    std::size_t total = 0;
    for (const Block& block : blocks_) total += block.size;
    return total;
}

}  // namespace engine
