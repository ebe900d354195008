#include "platform/render/renderer.h"

#include "platform/core/engine_context.h"
#include "platform/render/render_scene.h"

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

void Renderer::OnEnable() { context().Service<RenderScene>().Add(*this); }

void Renderer::OnDisable() {
    if (RenderScene* scene = context().FindService<RenderScene>()) scene->Remove(*this);
}

}  // namespace engine
