#pragma once

#include <vector>

#include "platform/math/vector3.h"
#include "platform/render/gradient.h"
#include "platform/render/renderer.h"

namespace engine {

// A camera-facing strip left behind a moving object: the object's positions of the last `time` seconds
// (scaled time), one point each time it has moved `minVertexDistance`, plus its position now as the head.
// Width and colour run along the length from the head (0) to the tail (1). Deactivation clears it, so a
// pooled object does not streak from where it was. Without a material it is drawn with "Sprites/Default".
class TrailRenderer final : public Renderer {
public:
    struct Point {
        Vector3 position;
        double time = 0.0;  // scaled seconds when it was recorded
    };

    TrailRenderer() : Renderer(RendererKind::Trail) {}

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    Gradient colorGradient;
    // While off, no points are added and the trail lets go of the object.
    bool emitting = true;

    void Clear() { points_.clear(); }
    // The recorded points, oldest first (the head is not among them).
    const std::vector<Point>& points() const { return points_; }
    // The points drawn: the recorded ones and, while emitting, the head.
    int positionCount() const;

    // Gives the point list room for a whole trail recorded at 60 frames a second, so that a trail in play does
    // not grow it. Done on enabling; an owner that builds the trail hidden may call it ahead of first use.
    void ReserveRoom();

    // Records the object's position and forgets points older than `time`; once per frame, by the render scene.
    void Advance(double now);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Point> points_;
};

}  // namespace engine
