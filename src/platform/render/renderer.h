#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

// Base of the components that draw their object with materials. Data only for now: the renderer module
// reads the enabled flag and the materials when it draws.
class Renderer : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    // The materials, one per sub-mesh, shared with every other renderer that holds them.
    std::vector<std::shared_ptr<Material>> materials;

    // The first material, or null.
    const std::shared_ptr<Material>& material() const;
    // Makes `mat` the first material (the only one of a renderer that had none).
    void SetMaterial(std::shared_ptr<Material> mat);

protected:
    Renderer() = default;

private:
    bool enabled_ = true;
};

}  // namespace engine
