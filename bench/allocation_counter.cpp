/*
 * Replaces the global operator new and delete with malloc and free, adding one to a shared counter
 * for each request made while counting is on.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
std::size_t allocations = 0;

}  // namespace

namespace allocation_counter {

void SetCounting(bool on) { counting = on; }
std::size_t Count() { return allocations; }
void Reset() { allocations = 0; }

}  // namespace allocation_counter

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    // malloc(0) may return null, which would look like a failure here, so a zero-byte request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
