#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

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

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex lock;
    std::array<FreeBlock*, kClasses> free{};
    std::uint64_t inUse = 0;
    std::uint64_t heapRequests = 0;
};

Lists& TheLists() {
    static Lists* lists = new Lists;  // never destroyed: Bullet may free blocks during the exit
    return *lists;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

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
        if (cls != kLarge && lists.free[cls]) {
            block = reinterpret_cast<unsigned char*>(lists.free[cls]) - kHeader;
            lists.free[cls] = lists.free[cls]->next;
        } else {
            ++lists.heapRequests;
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
