#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

// Draws a static mesh of its object (props, pieces, darts) with its materials. Many renderers with the same
// mesh and material are drawn together in one instanced draw.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() : Renderer(RendererKind::Mesh) {}

    // Shared: nothing is copied per renderer. Null draws nothing.
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
