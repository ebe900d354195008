/*
 * Keeps a renderer's material slots and its registration with the render scene, which lasts from
 * enabling to disabling. Slots hold shared materials until InstanceMaterials swaps in copies and
 * records each copy's id, so a repeated call leaves them alone.
 */
#include "platform/render/renderer.h"

#include "platform/core/engine_context.h"
#include "platform/render/render_scene.h"

namespace engine {

// The static null pointer lets the empty case return a reference too.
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

const std::vector<std::shared_ptr<Material>>& Renderer::InstanceMaterials() {
    // Grows only, so ids of removed slots stay and are simply compared again if the list regrows.
    if (instanceIds_.size() < materials.size()) instanceIds_.resize(materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        std::shared_ptr<Material>& slot = materials[i];
        if (!slot || slot->id() == instanceIds_[i]) continue;
        slot = slot->Clone();
        instanceIds_[i] = slot->id();
    }
    return materials;
}

const std::shared_ptr<Material>& Renderer::InstanceMaterial() {
    static const std::shared_ptr<Material> none;
    return InstanceMaterials().empty() ? none : materials.front();
}

void Renderer::OnEnable() { context().Service<RenderScene>().Add(*this); }

void Renderer::OnDisable() {
    if (RenderScene* scene = context().FindService<RenderScene>()) scene->Remove(*this);
}

}  // namespace engine
