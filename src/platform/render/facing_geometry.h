#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"
#include "platform/render/render_view.h"

namespace engine {

// A point of a strip: world position, full width, colour and the texture's u there.
struct RibbonPoint {
    Vector3 position;
    float width = 0.1f;
    Color color = Color::white;
    float u = 0.0f;
};

// Geometry built each frame to face one view: strips for lines and trails, quads for particles. World space,
// appended to the caller's lists (which keep their capacity from frame to frame).
class FacingGeometry {
public:
    // A strip through the points, widened across the line of sight; v runs 0..1 across it.
    static void AppendRibbon(std::span<const RibbonPoint> points, const RenderView& view,
                             std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices);
    // A square of side `size` facing the view, uv 0..1.
    static void AppendBillboard(const Vector3& centre, float size, const Color& color, const RenderView& view,
                                std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices);
};

}  // namespace engine
