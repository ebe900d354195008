#pragma once

#include <cstddef>

namespace bench_support {

// Allocations made by the whole process so far (global operator new is replaced in allocation_counter.cpp).
std::size_t AllocationCount();

}  // namespace bench_support
