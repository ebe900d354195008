#pragma once

#include "platform/render/renderer.h"

namespace engine {

// Draws a static mesh of its object (props, pieces, darts) with its materials.
class MeshRenderer final : public Renderer {};

}  // namespace engine
