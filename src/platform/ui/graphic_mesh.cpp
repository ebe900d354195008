/*
 * Moves a graphic's local rectangles and triangles into world space and appends them to the
 * frame's canvas geometry, with each colour multiplied by the draw tint.
 */
#include "platform/ui/graphic_mesh.h"

namespace engine {

void GraphicMesh::AddRect(const Texture& texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax,
                          const Color& c) {
    // Empty and inverted rectangles are dropped, so callers may pass collapsed pieces; swapping
    // min and max draws nothing.
    if (max.x <= min.x || max.y <= min.y) return;
    const Vector3 corners[4] = {localToWorld.MultiplyPoint3x4({min.x, min.y, 0.0f}),
                                localToWorld.MultiplyPoint3x4({min.x, max.y, 0.0f}),
                                localToWorld.MultiplyPoint3x4({max.x, max.y, 0.0f}),
                                localToWorld.MultiplyPoint3x4({max.x, min.y, 0.0f})};
    // Follows the order of the corners: bottom left, top left, top right, bottom right. Changing
    // one list alone would twist the picture.
    const Vector2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    geometry.AddQuad(texture, corners, uvs, c * tint);
}

void GraphicMesh::AddTriangle(const Texture& texture, const Vector2 (&corners)[3], const Vector2 (&uvs)[3],
                              const Color& c) {
    const Vector3 world[3] = {localToWorld.MultiplyPoint3x4({corners[0].x, corners[0].y, 0.0f}),
                              localToWorld.MultiplyPoint3x4({corners[1].x, corners[1].y, 0.0f}),
                              localToWorld.MultiplyPoint3x4({corners[2].x, corners[2].y, 0.0f})};
    geometry.AddTriangle(texture, world, uvs, c * tint);
}

}  // namespace engine
