/*
 * Sets up the look of a trail once, at start: it finds the renderer on the same object, then hands
 * it a new material and a gradient.
 */
#include "props/trail_render.h"

#include <memory>

#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"

void TrailRender::OnStart() {
    tr = gameObject().GetComponent<engine::TrailRenderer>();
    engine::TrailRenderer* trail = tr.Get();
    if (!trail) {
        engine::Debug::LogWarning("TrailRender on '" + name() + "' finds no trail renderer");
        return;
    }
    const engine::Shader* shader = engine::Shader::Find("Sprites/Default");
    trail->SetMaterial(std::make_shared<engine::Material>(std::string(shader ? shader->name : "Sprites/Default")));
    engine::Gradient gradient;
    // The second list holds the alpha keys as value and position: 1 at the head, 0 at the tail.
    gradient.SetKeys({{startColor, 0.0f}, {endColor, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    trail->colorGradient = gradient;
}
