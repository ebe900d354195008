#pragma once

#include <vector>

#include "platform/math/color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.0f;  // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
};

// A colour along 0..1 made of colour keys (the rgb) and alpha keys (the alpha), each interpolated linearly
// between neighbouring keys and held beyond the first and last. Opaque white until keys are set.
class Gradient {
public:
    Gradient();

    // Keys are sorted by time; an empty list of either kind reads as white / opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    // The colour at `time` (clamped to 0..1); the alpha comes from the alpha keys alone.
    Color Evaluate(float time) const;

    // From `from` at 0 to `to` at 1, alpha included.
    static Gradient Linear(const Color& from, const Color& to);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
