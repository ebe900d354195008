#pragma once

#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace engine {

// How a line's texture runs along it: once over the whole length, or once per world unit.
enum class LineTextureMode { Stretch, Tile };

// A strip through a list of points that always faces the camera (an aim line, a conveyor). Width and colour
// run from the start values at the first point to the end values at the last. Without a material it is drawn
// with plain white "Sprites/Default".
class LineRenderer final : public Renderer {
public:
    LineRenderer() : Renderer(RendererKind::Line) {}

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points start at the origin.
    void SetPositionCount(int count);
    // An index outside 0 .. positionCount - 1 is refused with a log line.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    // Points are world positions; otherwise they are in the object's own space.
    bool useWorldSpace = true;
    LineTextureMode textureMode = LineTextureMode::Stretch;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
