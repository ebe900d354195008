#pragma once

#include <vector>

#include "platform/math/vector3.h"

// Quadratic and cubic Bezier curves and their sampled paths.
class Bezier {
public:
    Bezier() = delete;

    // Samples per path. A float: the sample index is compared with it in float arithmetic.
    static inline float pointCount = 15.0f;

    static engine::Vector3 Bezier2(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                   const engine::Vector3& endPos, float t);
    static engine::Vector3 Bezier3(const engine::Vector3& startPos, const engine::Vector3& controlPos1,
                                   const engine::Vector3& controlPos2, const engine::Vector3& endPos, float t);

    // The curve at t = i / pointCount for i = 1, 2, ... while i <= pointCount: the start point is not in the
    // list, the end point is its last entry. Empty when pointCount is below 1 (or beyond 2^24).
    static std::vector<engine::Vector3> Bezier2Path(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                                    const engine::Vector3& endPos);
    static std::vector<engine::Vector3> Bezier3Path(const engine::Vector3& startPos, const engine::Vector3& controlPos1,
                                                    const engine::Vector3& controlPos2, const engine::Vector3& endPos);
};
