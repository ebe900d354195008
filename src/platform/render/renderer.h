#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_id.h"
#include "platform/render/material.h"

namespace engine {

enum class RendererKind { Mesh, SkinnedMesh, Line, Trail };

// Base of the components that draw their object with materials (meshes, lines, trails). While enabled and
// active in the hierarchy a renderer is on the render scene's list and drawn by every camera whose culling
// mask holds its object's layer.
class Renderer : public Behaviour {
public:
    // The materials, one per sub-mesh, shared with every other renderer that holds them.
    std::vector<std::shared_ptr<Material>> materials;
    // Whether it darkens what lies behind it from the light (meshes with opaque shaders only).
    bool castShadows = true;

    // The first material, or null.
    const std::shared_ptr<Material>& material() const;
    // Makes `mat` the first material (the only one of a renderer that had none).
    void SetMaterial(std::shared_ptr<Material> mat);

    // The materials made this renderer's own: each slot still holding a shared material is replaced by a copy
    // of it on first use (again after the slot is given another material), so a change made through them (the
    // grey of one dead enemy, the dissolve of one piece) shows on this renderer alone. Empty slots stay empty.
    const std::vector<std::shared_ptr<Material>>& InstanceMaterials();
    // The first of them, or null.
    const std::shared_ptr<Material>& InstanceMaterial();

    RendererKind kind() const { return kind_; }

protected:
    explicit Renderer(RendererKind kind) : Behaviour(false), kind_(kind) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;

    RendererKind kind_;
    std::vector<ObjectId> instanceIds_;  // per slot, the copy this renderer made for it
    std::uint32_t renderSlot_ = UINT32_MAX;
};

}  // namespace engine
