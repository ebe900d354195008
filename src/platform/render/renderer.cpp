#include "platform/render/renderer.h"

namespace engine {

const std::shared_ptr<Material>& Renderer::material() const {
    static const std::shared_ptr<Material> none;
    return materials.empty() ? none : materials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> mat) {
    if (materials.empty())
        materials.push_back(std::move(mat));
    else
        materials.front() = std::move(mat);
}

}  // namespace engine
