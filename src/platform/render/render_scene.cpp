/*
 * Keeps lists of what can be drawn and, once a frame, advances the effects and trails among them.
 * Each member stores its own place in its list, so joining and leaving need no search. Leaving
 * only empties the place, and the gaps are closed at the start of the next update.
 */
#include "platform/render/render_scene.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/render/trail_renderer.h"

namespace engine {

RenderScene::RenderScene(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Render, [this] { Update(); });
}

template <class T>
void RenderScene::Join(Roster<T>& roster, T& item) {
    // A slot number counts only if that place still holds this very item, which makes a second Add
    // harmless.
    if (item.renderSlot_ < roster.items.size() && roster.items[item.renderSlot_].Get() == &item) return;
    item.renderSlot_ = static_cast<std::uint32_t>(roster.items.size());
    roster.items.emplace_back(&item);
}

template <class T>
void RenderScene::Leave(Roster<T>& roster, T& item) {
    // The place is emptied, not erased, so the slots of later members stay right and a walk under
    // way is not disturbed.
    if (item.renderSlot_ < roster.items.size() && roster.items[item.renderSlot_].Get() == &item)
        roster.items[item.renderSlot_].Reset();
    item.renderSlot_ = UINT32_MAX;
}

void RenderScene::Add(Renderer& renderer) { Join(renderers_, renderer); }
void RenderScene::Remove(Renderer& renderer) { Leave(renderers_, renderer); }
void RenderScene::Add(Camera& camera) { Join(cameras_, camera); }
void RenderScene::Remove(Camera& camera) { Leave(cameras_, camera); }
void RenderScene::Add(Light& light) { Join(lights_, light); }
void RenderScene::Remove(Light& light) { Leave(lights_, light); }
void RenderScene::Add(ParticleEffect& effect) { Join(effects_, effect); }
void RenderScene::Remove(ParticleEffect& effect) { Leave(effects_, effect); }

template <class T>
void RenderScene::Compact(Roster<T>& roster) {
    // Members slide down in order and learn their new slot: if B leaves A, B, C, then C moves from
    // slot 2 to 1.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < roster.items.size(); ++i) {
        T* item = roster.items[i].Get();
        if (!item) continue;
        item->renderSlot_ = static_cast<std::uint32_t>(kept);
        roster.items[kept++] = roster.items[i];
    }
    roster.items.resize(kept);
}

void RenderScene::Compact() {
    Compact(renderers_);
    Compact(cameras_);
    Compact(lights_);
    Compact(effects_);
}

Light* RenderScene::mainLight() const {
    for (const auto& h : lights_.items)
        if (Light* light = h.Get()) return light;
    return nullptr;
}

void RenderScene::Update() {
    Compact();
    // Walking by index with the size read afresh stays valid even if the list grows during a step.
    for (std::size_t i = 0; i < effects_.items.size(); ++i)
        if (ParticleEffect* effect = effects_.items[i].Get()) effect->Simulate();
    const double now = context_.time().timeAsDouble();
    for (std::size_t i = 0; i < renderers_.items.size(); ++i) {
        Renderer* r = renderers_.items[i].Get();
        if (r && r->kind() == RendererKind::Trail) static_cast<TrailRenderer*>(r)->Advance(now);
    }
}

}  // namespace engine
