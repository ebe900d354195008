#include "platform/app/heap_warmup.h"

#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DARTBLINK_SANITISED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define DARTBLINK_SANITISED_HEAP 1
#endif

#if defined(__GLIBC__) && !defined(DARTBLINK_SANITISED_HEAP)
#define DARTBLINK_WARM_HEAP 1
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

#if DARTBLINK_WARM_HEAP
// Blocks up to this size come from the heap, not from a mapping of their own (which is fresh memory every time).
constexpr int kMappedBlockBytes = 64 << 20;
// Free memory at the top of the heap is handed back to the system only beyond this.
constexpr int kKeptTopBytes = 128 << 20;
#endif

}  // namespace

bool HeapWarmup::Supported() {
#if DARTBLINK_WARM_HEAP
    return true;
#else
    return false;
#endif
}

HeapWarmup::HeapWarmup(std::size_t bytes) {
#if DARTBLINK_WARM_HEAP
    if (bytes == 0) return;
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
    // Taken here, on the frame thread, so that it comes from (and goes back to) the frame thread's arena.
    void* block = bytes < static_cast<std::size_t>(kMappedBlockBytes) ? std::malloc(bytes) : nullptr;
    if (!block) return;
    thread_ = std::thread([block, bytes] {
        // Behind the loading threads on a machine with few cores.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        auto* bytesOf = static_cast<volatile unsigned char*>(block);
        for (std::size_t at = 0; at < bytes; at += page) bytesOf[at] = 0;
        std::free(block);
    });
#else
    (void)bytes;
#endif
}

HeapWarmup::~HeapWarmup() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
