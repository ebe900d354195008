#pragma once

#include <cstdint>

namespace engine {

// Identity of a live engine object: a slot in the object registry plus the slot's generation.
// A destroyed object's slot gets a new generation, so old ids stop resolving.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

}  // namespace engine
