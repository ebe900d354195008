#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

// A custom ease drawn by an author: keys of (time, value) with the slopes on either side, joined by cubic
// Hermite segments. Before the first key and after the last the curve holds the end value.
// Callable, so it can be handed to Tween::SetEase.
class EaseCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inSlope = 0.0f;
        float outSlope = 0.0f;
    };

    EaseCurve() = default;
    // Keys in any order; they are sorted by time.
    EaseCurve(std::initializer_list<Key> keys);
    explicit EaseCurve(std::vector<Key> keys);

    // The straight line from (0, 0) to (1, 1).
    static EaseCurve Linear();

    float Evaluate(float t) const;
    float operator()(float t) const { return Evaluate(t); }
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
