// Replaces the global allocation functions with counting ones, for benchmarks that report allocations.
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

// g++ cannot see that these deletes pair with the malloc-based news below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Deletes never lower this running total, so a caller takes the difference of two readings.
std::size_t allocations = 0;

void* Allocate(std::size_t size) {
    // Counted before the attempt, so a request that ends in bad_alloc is included.
    ++allocations;
    // malloc may answer null for zero bytes, which would be taken for failure here, so at least
    // one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc may require: 40
    // bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

std::size_t bench_support::AllocationCount() { return allocations; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Memory from malloc and aligned_alloc alike goes back through free, so the deletes below can
// ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
