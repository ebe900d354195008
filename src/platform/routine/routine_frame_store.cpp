#include "platform/routine/routine_frame_store.h"

#include <array>
#include <new>

namespace engine {

namespace {

constexpr std::size_t kGrain = 64;    // bytes between size classes
constexpr std::size_t kClasses = 64;  // so frames up to 4 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

// The free frames of each size class. Plain pointers, so that the lists stay usable while statics are torn
// down; what they hold at exit is still reachable from them.
thread_local std::array<FreeFrame*, kClasses> heads{};

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* RoutineFrameStore::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) return ::operator new(size);
    if (FreeFrame* frame = heads[c - 1]) {
        heads[c - 1] = frame->next;
        return frame;
    }
    return ::operator new(kGrain * c);
}

void RoutineFrameStore::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c == 0 || c > kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = heads[c - 1];
    heads[c - 1] = free;
}

}  // namespace engine
