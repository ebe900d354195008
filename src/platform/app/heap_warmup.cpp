#include "platform/app/heap_warmup.h"

#include <array>
#include <cstdlib>
#include <system_error>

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
// The warmed memory comes in this many pieces.
constexpr std::size_t kPieces = 12;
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
    // Taken here, on the frame thread, so that it comes from (and goes back to) the frame thread's arena; in
    // pieces, each handed back as soon as it is in, so that the loading takes from them while the rest comes.
    std::array<void*, kPieces> pieces{};
    const std::size_t piece = bytes / kPieces;
    if (piece == 0 || piece >= static_cast<std::size_t>(kMappedBlockBytes)) return;
    for (void*& p : pieces) p = std::malloc(piece);
    auto warm = [pieces, piece] {
        // Behind the loading threads on a machine with few cores.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        for (void* p : pieces) {
            if (!p) continue;
            auto* bytesOf = static_cast<volatile unsigned char*>(p);
            for (std::size_t at = 0; at < piece; at += page) bytesOf[at] = 0;
            std::free(p);
        }
    };
    try {
        thread_ = std::thread(warm);
    } catch (const std::system_error&) {  // no thread to spare: the memory goes back cold
        for (void* p : pieces) std::free(p);
    }
#else
    (void)bytes;
#endif
}

HeapWarmup::~HeapWarmup() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace engine
