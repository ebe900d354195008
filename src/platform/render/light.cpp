/*
 * Registers the light with the render scene while it is enabled.
 */
#include "platform/render/light.h"

#include "platform/core/engine_context.h"
#include "platform/render/render_scene.h"

namespace engine {

Vector3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { context().Service<RenderScene>().Add(*this); }

void Light::OnDisable() {
    // Looked up without insisting, since the scene may be absent when the light is disabled.
    if (RenderScene* scene = context().FindService<RenderScene>()) scene->Remove(*this);
}

}  // namespace engine
