#pragma once

#include <memory>
#include <string_view>

#include "platform/render/mesh.h"

namespace engine {

// The built-in shapes, each centred on its own origin:
// Box 1 x 1 x 1; Sphere of radius 0.5; Capsule and Cylinder of radius 0.5 and height 2 along y;
// Cone of radius 0.5 and height 1 along y (apex up); Plane 10 x 10 in x-z facing up; Quad 1 x 1 in x-y facing -z.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Plane, Quad };

class Primitives {
public:
    // The shared mesh of a kind, made on first use and kept for the whole run.
    static const std::shared_ptr<Mesh>& Get(PrimitiveType type);
    // A new mesh of a kind. `detail` is the number of segments around a round shape (at least 3) or of cells
    // across a plane; 0 takes the shared mesh's.
    static std::shared_ptr<Mesh> Create(PrimitiveType type, int detail = 0);
    static std::string_view Name(PrimitiveType type);
};

}  // namespace engine
