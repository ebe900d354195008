#pragma once

#include <memory>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/mesh.h"

// The drawn slab of one ground box of `size`: its top and its four sides as a unit box centred on the origin,
// to be scaled by `size`. Its texture coordinates run one unit per `uvMetres` of the scaled box, so a tiled
// pattern keeps its size whatever the box's; the top's vertex colours darken toward its rim (`rimColor` at the
// edge, white from `rimWidth` metres inside it) and its sides are `sideColor`, so that the level's edges read
// darker. The bottom is never seen and is left out.
class GroundMesh {
public:
    static std::shared_ptr<engine::Mesh> Build(const engine::Vector3& size, float uvMetres, float rimWidth,
                                               const engine::Color& rimColor, const engine::Color& sideColor);
};
