#pragma once

#include <vector>

namespace engine {

// A value over 0..1 given by keys joined with straight lines and held beyond the ends (particle size over
// lifetime, line widths). A constant 1 until keys are set.
class LinearCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 1.0f;
    };

    LinearCurve() = default;
    explicit LinearCurve(std::vector<Key> keys) { SetKeys(std::move(keys)); }
    // From `from` at 0 to `to` at 1.
    static LinearCurve Linear(float from, float to) { return LinearCurve({{0.0f, from}, {1.0f, to}}); }

    // Sorted by time; an empty list reads as the constant 1.
    void SetKeys(std::vector<Key> keys);
    const std::vector<Key>& keys() const { return keys_; }
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

}  // namespace engine
