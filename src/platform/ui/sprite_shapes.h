#pragma once

#include "platform/math/vector2.h"
#include "platform/ui/sprite.h"

namespace engine {

// How a code-made shape sits in the UI atlas: a square of `size` pixels, `border` pixels kept unstretched on
// each side when sliced, and whether it is solid to its edges (its UVs are then inset to texel centres).
struct ShapeFootprint {
    int size = 0;
    float border = 0.0f;
    bool solid = false;
};

// The footprint of `shape`; SpriteShape::Texture has none (size 0).
ShapeFootprint FootprintOf(SpriteShape shape);

// The coverage (0..1, about one pixel of soft edge) of `shape` at `p`, in pixels from the bottom-left corner of
// its square, y up. The atlas samples it at texel centres.
float ShapeCoverage(SpriteShape shape, Vector2 p);

}  // namespace engine
