#pragma once

#include <cstdint>

namespace engine {

// A seedable random source (xoshiro128**), the same sequence on every platform for one seed.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // A float in [min, max] (either order).
    float Range(float min, float max);
    // An integer in [min, max); min when max <= min.
    int Range(int min, int max);
    // A float in [0, 1].
    float Value();
    std::uint32_t NextUInt();

private:
    std::uint32_t s_[4];
};

}  // namespace engine
