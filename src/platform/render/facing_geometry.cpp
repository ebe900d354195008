/*
 * Appends camera-facing triangles to vertex and index lists that the caller owns. Both methods
 * note the vertex count before pushing, so their indices stay right when many strips and quads
 * share one pair of lists. The corners are worked out from one view's position and axes, so
 * another view needs geometry of its own.
 */
#include "platform/render/facing_geometry.h"

namespace engine {

void FacingGeometry::AppendRibbon(std::span<const RibbonPoint> points, const RenderView& view,
                                  std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices) {
    if (points.size() < 2) return;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RibbonPoint& p = points[i];
        // An inner point sums the segments on either side, which gives next minus previous; the
        // end points have one segment each.
        Vector3 tangent = Vector3::zero;
        if (i + 1 < points.size()) tangent += points[i + 1].position - p.position;
        if (i > 0) tangent += p.position - points[i - 1].position;
        const Vector3 toViewer = view.orthographic ? -view.forward : (view.position - p.position).Normalized();
        Vector3 side = Vector3::Cross(tangent, toViewer).Normalized();
        if (side == Vector3::zero) side = view.right;  // seen end on
        const Vector3 half = side * (p.width * 0.5f);
        vertices.push_back({p.position - half, toViewer, {p.u, 0.0f}, p.color});
        vertices.push_back({p.position + half, toViewer, {p.u, 1.0f}, p.color});
    }
    // Point i owns vertices 2i and 2i + 1, so three points give six vertices and two quads of six
    // indices.
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        const std::uint32_t a = first + i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

void FacingGeometry::AppendBillboard(const Vector3& centre, float size, const Color& color, const RenderView& view,
                                     std::vector<MeshVertex>& vertices, std::vector<std::uint32_t>& indices) {
    const Vector3 r = view.right * (size * 0.5f);
    const Vector3 u = view.up * (size * 0.5f);
    const Vector3 n = -view.forward;
    const auto a = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({centre - r - u, n, {0.0f, 0.0f}, color});
    vertices.push_back({centre + r - u, n, {1.0f, 0.0f}, color});
    vertices.push_back({centre + r + u, n, {1.0f, 1.0f}, color});
    vertices.push_back({centre - r + u, n, {0.0f, 1.0f}, color});
    // Both triangles share the diagonal from a to a + 2 and run clockwise as the view sees them.
    indices.insert(indices.end(), {a, a + 2, a + 1, a, a + 3, a + 2});
}

}  // namespace engine
