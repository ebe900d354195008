#pragma once

#include "platform/render/renderer.h"

namespace engine {

// Draws a mesh deformed by a skeleton (the characters' bodies) with its materials.
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace engine
