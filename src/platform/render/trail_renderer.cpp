#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace engine {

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
    if (moved >= step && moved > 0.0f) points_.push_back({head, now});
}

void TrailRenderer::OnEnable() {
    points_.clear();
    Renderer::OnEnable();
}

void TrailRenderer::OnDisable() {
    points_.clear();
    Renderer::OnDisable();
}

}  // namespace engine
