#pragma once

#include <cstddef>

// Counts the heap allocations made through operator new while counting is on, so that a benchmark can show
// that its warm loop allocates nothing. Linking allocation_counter.cpp replaces the global operator new.
namespace allocation_counter {

void SetCounting(bool on);
std::size_t Count();
void Reset();

}  // namespace allocation_counter
