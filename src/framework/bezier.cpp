/*
 * Evaluates Bezier curves as weighted sums of their points and samples them into lists. Both path
 * methods pass their curve as a lambda to SamplePath, which picks the values of t from the shared
 * pointCount.
 */
#include "framework/bezier.h"

namespace {

// Calls curve(t) for each sample of the path.
template <class Curve>
std::vector<engine::Vector3> SamplePath(Curve curve) {
    std::vector<engine::Vector3> path;
    // Read once, so the range check, the reserve and the loop work with the same count.
    const float count = Bezier::pointCount;
    // Below 1 (or NaN) there is no sample; above 2^24 a float index could no longer step.
    if (!(count >= 1.0f && count <= 16777216.0f)) return path;
    path.reserve(static_cast<std::size_t>(count));
    // With a count of 4, t is 0.25, 0.5, 0.75 and 1. Starting at 1 leaves out t = 0, the start
    // point.
    for (int i = 1; static_cast<float>(i) <= count; ++i) path.push_back(curve(static_cast<float>(i) / count));
    return path;
}

}  // namespace

engine::Vector3 Bezier::Bezier2(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                const engine::Vector3& endPos, float t) {
    const float u = 1.0f - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    return startPos * (u * u) + controlPos * (2.0f * t * u) + endPos * (t * t);
}

engine::Vector3 Bezier::Bezier3(const engine::Vector3& startPos, const engine::Vector3& controlPos1,
                                const engine::Vector3& controlPos2, const engine::Vector3& endPos, float t) {
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 0.125, 0.375, 0.375 and 0.125.
    return startPos * (u * u * u) + controlPos1 * (3.0f * t * u * u) + controlPos2 * (3.0f * t * t * u) +
           endPos * (t * t * t);
}

std::vector<engine::Vector3> Bezier::Bezier2Path(const engine::Vector3& startPos, const engine::Vector3& controlPos,
                                                 const engine::Vector3& endPos) {
    return SamplePath([&](float t) { return Bezier2(startPos, controlPos, endPos, t); });
}

std::vector<engine::Vector3> Bezier::Bezier3Path(const engine::Vector3& startPos, const engine::Vector3& controlPos1,
                                                 const engine::Vector3& controlPos2, const engine::Vector3& endPos) {
    return SamplePath([&](float t) { return Bezier3(startPos, controlPos1, controlPos2, endPos, t); });
}
