#include "platform/app/heap_warmup.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>

namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Page faults this thread takes to write a fresh block of `bytes`.
long FaultsWriting(std::size_t bytes) {
    auto* block = static_cast<volatile unsigned char*>(std::malloc(bytes));
    const long before = MinorFaults();
    for (std::size_t at = 0; at < bytes; at += 1024) block[at] = 1;
    const long faults = MinorFaults() - before;
    std::free(const_cast<unsigned char*>(block));
    return faults;
}

}  // namespace

TEST(HeapWarmup, LaterBlocksOfTheThreadThatMadeItAreAlreadyFaultedIn) {
    if (!engine::HeapWarmup::Supported()) GTEST_SKIP() << "the allocator of this build is not warmed";
    constexpr std::size_t kBlock = 8u << 20;  // about a shadow map's
    { const engine::HeapWarmup warmup(32u << 20); }
    // Without the warm-up 8 MiB of fresh memory is about 2,000 faults of 4 KiB pages.
    EXPECT_LT(FaultsWriting(kBlock), 64);
    EXPECT_LT(FaultsWriting(kBlock), 64);  // given back and taken again, not unmapped
}
