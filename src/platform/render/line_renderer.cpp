/*
 * Stores the line's points and guards access to them by index.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/debug.h"

namespace engine {

// A negative count empties the line; shrinking drops points from the end and keeps the others.
void LineRenderer::SetPositionCount(int count) { positions_.resize(count > 0 ? static_cast<std::size_t>(count) : 0u); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("line renderer of '" + name() + "': point " + std::to_string(index) + " is outside its " +
                        std::to_string(positionCount()) + " points");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    // An index outside the line reads as the origin, without the log line that SetPosition writes.
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3::zero;
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

}  // namespace engine
