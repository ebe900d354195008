/*
 * Bulk changes to layers and material colours, plus two delay routines. DelayHide keeps handles,
 * not pointers, across its wait, because the object can be destroyed meanwhile.
 */
#include "framework/search_utils.h"

#include "platform/core/debug.h"

void SearchUtils::ChangeLayer(engine::Transform& transform, std::int32_t layer) {
    // Recurses before the object's own layer is set; an object without children ends the
    // recursion.
    for (int i = 0; i < transform.childCount(); ++i) ChangeLayer(transform.GetChild(i), layer);
    transform.gameObject().SetLayer(layer);
}

void SearchUtils::ChangeMatColor(std::span<const std::shared_ptr<engine::Material>> materials,
                                 const engine::Color& targetColor) {
    if (materials.empty()) {
        engine::Debug::Log("The Materials is Null!!!");
        return;
    }
    // Null entries are skipped, so a list of only nulls changes nothing and logs nothing.
    for (const auto& mat : materials)
        if (mat) mat->SetColor("_BaseColor", targetColor);
}

engine::Routine SearchUtils::DelayHide(engine::Handle<engine::GameObject> obj,
                                       engine::Handle<engine::ParticleEffect> particle) {
    // An effect that is gone has nothing left to wait for: the object hides on the next frame.
    const engine::ParticleEffect* effect = particle.Get();
    co_await engine::WaitForSeconds{effect ? effect->main.duration : 0.0f};
    // Resolved only after the wait; a destroyed object gives null and is left alone.
    if (engine::GameObject* o = obj.Get()) o->SetActive(false);
}

engine::Routine SearchUtils::DelayFunc(float delayTime, std::function<void()> callback) {
    co_await engine::WaitForSeconds{delayTime};
    if (callback) callback();
}
