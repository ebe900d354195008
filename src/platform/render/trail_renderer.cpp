/*
 * Keeps the trail's points in order of time, so that ageing takes them off the front and recording
 * adds them at the back. Advance first drops what is too old, then records the object's position
 * if it has moved far enough. Enabling empties the list and sizes it for a whole trail, and
 * disabling empties it again.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace engine {

namespace {

constexpr float kRoomFramesPerSecond = 60.0f;
constexpr std::size_t kMostRoom = 1024;  // points; a longer trail grows its list as it needs

}  // namespace

int TrailRenderer::positionCount() const { return static_cast<int>(points_.size()) + (emitting ? 1 : 0); }

void TrailRenderer::Advance(double now) {
    const double oldest = now - static_cast<double>(std::max(time, 0.0f));
    std::size_t expired = 0;
    while (expired < points_.size() && points_[expired].time <= oldest) ++expired;
    if (expired > 0) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting || time <= 0.0f) return;
    const Vector3 head = transform().position();
    const float step = std::max(minVertexDistance, 0.0f);
    if (points_.empty()) {
        points_.push_back({head, now});
        return;
    }
    const float moved = Vector3::Distance(points_.back().position, head);
    // The second test keeps an object at rest from adding a point each frame when the step is 0.
    if (moved >= step && moved > 0.0f) points_.push_back({head, now});
}

void TrailRenderer::ReserveRoom() {
    // One point a frame at most, each kept for `time`, and the one that has just expired.
    const float frames = std::ceil(std::clamp(time, 0.0f, static_cast<float>(kMostRoom)) * kRoomFramesPerSecond);
    // A `time` of 5 gives 302 points; a `time` of 20 would give 1202 and is cut to 1024.
    const std::size_t room = std::min(static_cast<std::size_t>(frames) + 2, kMostRoom);
    if (points_.capacity() < room) points_.reserve(room);
}

void TrailRenderer::OnEnable() {
    points_.clear();
    ReserveRoom();
    Renderer::OnEnable();
}

void TrailRenderer::OnDisable() {
    points_.clear();
    Renderer::OnDisable();
}

}  // namespace engine
