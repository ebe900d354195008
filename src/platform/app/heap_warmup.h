#pragma once

#include <cstddef>
#include <thread>

namespace engine {

// Faults in, on a second thread, memory that the frame thread's allocator hands out next. On the way to a window's
// first frame the GL driver's first textures, buffers and compiled code take tens of megabytes of fresh pages,
// each faulted in one by one on the frame thread; made while the window and the driver load, they are ready when
// the first frame asks for them. Large blocks are kept in the heap from then on (not mapped and unmapped for each),
// so freed ones are reused as they are. Does nothing where the allocator is not glibc's own (a sanitiser's, a
// phone's).
class HeapWarmup {
public:
    // Starts faulting in `bytes`; call it on the frame thread, before the loading it should run beside.
    explicit HeapWarmup(std::size_t bytes);
    // Waits for the warming thread, which has handed the memory back to the allocator by then.
    ~HeapWarmup();
    HeapWarmup(const HeapWarmup&) = delete;
    HeapWarmup& operator=(const HeapWarmup&) = delete;

    // Whether this build's allocator can be warmed.
    static bool Supported();

private:
    std::thread thread_;
};

}  // namespace engine
