#pragma once

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

// Draws a character's body with its material, which the game swaps (alive, dead). The mesh is drawn rigidly
// at the renderer's transform: posing it by a skeleton belongs to the animation module.
class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() : Renderer(RendererKind::SkinnedMesh) {}

    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
