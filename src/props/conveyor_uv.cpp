#include "props/conveyor_uv.h"

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/render/line_renderer.h"

void Conveyor_UV::OnStart() {
    auto* line = gameObject().GetComponent<engine::LineRenderer>();
    if (!line) {
        engine::Debug::LogWarning("Conveyor_UV on '" + name() + "' finds no line renderer to scroll");
        return;
    }
    // Its own copy: belts that share a material still scroll each at its own speed.
    mat = line->InstanceMaterial();
}

void Conveyor_UV::OnFrame() {
    offest -= speed * context().time().unscaledDeltaTime();
    if (mat) mat->SetTextureOffset("_BaseMap", {offest, 0.0f});
}
