#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

// The FIFO of a pool's clones, as handles, on a ring buffer: once it has room for every clone, a dequeue
// and an enqueue never allocate (a deque would take and free a block every few dozen turns).
class CloneQueue {
public:
    using Entry = engine::Handle<engine::GameObject>;

    int size() const { return static_cast<int>(count_); }
    bool empty() const { return count_ == 0; }

    // The head: the clone handed out longest ago. Only on a non-empty queue.
    const Entry& Peek() const { return ring_[head_]; }
    Entry Dequeue() {
        Entry e = ring_[head_];
        ring_[head_].Reset();
        head_ = Next(head_);
        --count_;
        return e;
    }
    void Enqueue(Entry e) {
        if (count_ == ring_.size()) Grow(ring_.empty() ? 4 : ring_.size() * 2);
        ring_[(head_ + count_) % ring_.size()] = e;
        ++count_;
    }
    // Room for `count` clones, so that enqueueing up to that many never allocates.
    void Reserve(std::size_t count) {
        if (count > ring_.size()) Grow(count);
    }
    void Clear() {
        for (auto& e : ring_) e.Reset();
        head_ = 0;
        count_ = 0;
    }
    // The entry `index` places behind the head (0 is the head).
    const Entry& operator[](int index) const { return ring_[(head_ + static_cast<std::size_t>(index)) % ring_.size()]; }

private:
    std::size_t Next(std::size_t i) const { return i + 1 == ring_.size() ? 0 : i + 1; }
    void Grow(std::size_t room) {
        std::vector<Entry> bigger(room);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
        ring_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<Entry> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};
