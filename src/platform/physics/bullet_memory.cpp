#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestPooled = 1024;
constexpr std::size_t kClasses = kLargestPooled / kStep;
constexpr std::size_t kLarge = kClasses;  // the class of a block too large to pool
// Before each block: its class; 16 bytes keep the block as aligned as the heap's.
constexpr std::size_t kHeader = 16;
// An empty list takes a slab of several blocks from the heap at once: the first of about 4 KiB (at least 4
// blocks), each next one of that size twice as large, up to 64 KiB. So a new peak of one size rarely reaches
// the heap, and a size that is in use by the hundred costs a handful of slabs.
constexpr std::size_t kFirstSlab = 4096;
constexpr std::size_t kLargestSlab = 65536;
constexpr std::size_t kFewestBlocks = 4;
// Before each slab: the slab before it, so every slab stays reachable from the lists.
constexpr std::size_t kSlabHeader = 16;

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> free{};
    std::array<std::size_t, kClasses> nextSlabBlocks{};  // 0: no slab taken yet
    void* slabs = nullptr;                               // the newest slab; each begins with the one before
    std::uint64_t inUse = 0;
    std::uint64_t heapRequests = 0;
};

Lists& TheLists() {
    static Lists* lists = new Lists;  // never destroyed: Bullet may free blocks during the exit
    return *lists;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

std::size_t BlockBytes(std::size_t cls) { return kHeader + (cls + 1) * kStep; }

std::size_t FirstSlabBlocks(std::size_t cls) { return std::max(kFewestBlocks, kFirstSlab / BlockBytes(cls)); }

// One block of class `cls` from a new slab, the slab's other blocks put on the list. Called with the lock held.
unsigned char* TakeSlab(Lists& lists, std::size_t cls) {
    std::size_t& count = lists.nextSlabBlocks[cls];
    if (count == 0) count = FirstSlabBlocks(cls);
    const std::size_t bytes = BlockBytes(cls);
    auto* slab = static_cast<unsigned char*>(::operator new(kSlabHeader + count * bytes));
    ++lists.heapRequests;
    std::memcpy(slab, &lists.slabs, sizeof lists.slabs);
    lists.slabs = slab;
    unsigned char* first = slab + kSlabHeader;
    for (std::size_t i = 0; i < count; ++i) std::memcpy(first + i * bytes, &cls, sizeof cls);
    for (std::size_t i = count; i-- > 1;) {
        auto* block = reinterpret_cast<FreeBlock*>(first + i * bytes + kHeader);
        block->next = lists.free[cls];
        lists.free[cls] = block;
    }
    if (count * bytes * 2 <= kLargestSlab) count *= 2;
    return first;
}

const bool installed = (BulletMemory::Install(), true);

}  // namespace

void BulletMemory::Install() {
    static const bool once = [] {
        TheLists();
        btAlignedAllocSetCustom(&BulletMemory::Allocate, &BulletMemory::Free);
        return true;
    }();
    (void)once;
    (void)installed;
}

std::uint64_t BulletMemory::blocksInUse() {
    Lists& lists = TheLists();
    const std::lock_guard<std::mutex> hold(lists.lock);
    return lists.inUse;
}

std::uint64_t BulletMemory::heapRequests() {
    Lists& lists = TheLists();
    const std::lock_guard<std::mutex> hold(lists.lock);
    return lists.heapRequests;
}

void* BulletMemory::Allocate(std::size_t size) {
    Lists& lists = TheLists();
    const std::size_t cls = size <= kLargestPooled ? ClassOf(size) : kLarge;
    const std::size_t payload = cls == kLarge ? size : (cls + 1) * kStep;
    unsigned char* block = nullptr;
    {
        const std::lock_guard<std::mutex> hold(lists.lock);
        ++lists.inUse;
        if (cls == kLarge) {
            ++lists.heapRequests;
        } else if (lists.free[cls]) {
            block = reinterpret_cast<unsigned char*>(lists.free[cls]) - kHeader;
            lists.free[cls] = lists.free[cls]->next;
        } else {
            block = TakeSlab(lists, cls);
        }
    }
    if (!block) {
        block = static_cast<unsigned char*>(::operator new(kHeader + payload));
        std::memcpy(block, &cls, sizeof cls);
    }
    std::memset(block + kHeader, 0, payload);
    return block + kHeader;
}

void BulletMemory::Free(void* memory) {
    if (!memory) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    std::size_t cls = 0;
    std::memcpy(&cls, block, sizeof cls);
    Lists& lists = TheLists();
    {
        const std::lock_guard<std::mutex> hold(lists.lock);
        --lists.inUse;
        if (cls != kLarge) {
            auto* freed = static_cast<FreeBlock*>(memory);
            freed->next = lists.free[cls];
            lists.free[cls] = freed;
            return;
        }
    }
    ::operator delete(block);
}

}  // namespace engine
