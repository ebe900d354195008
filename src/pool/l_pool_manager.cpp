/*
 * Builds one pool per template when the registry is created, then serves static release calls by
 * looking a key up and passing the request to the pool found. The creation step files each pool's
 * position in the registry's vector under its template name, and the start step maps hit-particle
 * kinds to such names, so a release by kind works only after the start step. Both maps are static
 * and shared by all callers. They belong to the registry created last, and its vector must keep
 * its order, because the map stores positions.
 */
#include "pool/l_pool_manager.h"

#include "framework/name_code.h"
#include "platform/core/context_resets.h"
#include "platform/core/engine_context.h"
#include "platform/core/errors.h"
#include "platform/ui/canvas.h"

namespace {

// Used only in the error text of MakePool; the question mark covers a value outside the enum.
const char* KindName(PoolType type) {
    switch (type) {
        case PoolType::Obj:
            return "Obj";
        case PoolType::UI:
            return "UI";
        case PoolType::ScreenUI:
            return "ScreenUI";
    }
    return "?";
}

}  // namespace

// The initializer matters for its side effect, which is to register ResetState.
const bool LPoolManager::resetsWithContext = engine::ContextResets::Add(&LPoolManager::ResetState);

void LPoolManager::ResetState() {
    dic.reset();
    particleDic.reset();
}

void LPoolManager::OnCreate() {
    // Set before the loop because MakePool files into this index. Emplacing also replaces the maps
    // of an earlier registry, so the newest one answers releases from here on.
    dic.emplace(PoolDic{engine::Handle<LPoolManager>(this), {}});

    engine::Handle<engine::Canvas> uiCanvas;
    engine::Handle<engine::Canvas> screenCanvas;
    for (engine::Canvas* canvas : context().scene().FindObjectsOfType<engine::Canvas>()) {
        // The first match of each mode wins; a canvas in another render mode is passed over.
        if (!uiCanvas && canvas->renderMode() == engine::CanvasRenderMode::WorldSpace) uiCanvas = canvas;
        if (!screenCanvas && canvas->renderMode() == engine::CanvasRenderMode::ScreenSpaceCamera) screenCanvas = canvas;
    }

    for (std::size_t i = 0; i < pools.size(); ++i) {
        // Clones' creation steps run in between: look the canvases up again each time.
        engine::Canvas* ui = uiCanvas.Get();
        engine::Canvas* screen = screenCanvas.Get();
        MakePool(i, ui ? &ui->transform() : nullptr, screen ? &screen->transform() : nullptr);
    }
}

void LPoolManager::MakePool(std::size_t index, engine::Transform* uiCanvas, engine::Transform* screenCanvas) {
    const std::string key = pools[index].Template();
    // emplace leaves an existing entry alone and returns false, so a second pool for the same
    // template stops here, before a holder object is made for it.
    if (!dic->index.emplace(key, index).second)
        throw engine::DuplicateKeyError("LPoolManager: a second pool for the template '" + key + "'");

    const PoolType kind = pools[index].poolType;
    engine::Transform* target = &transform();
    // Pools of kind Obj stay under the registry itself. The UI kinds may get null here: a ScreenUI
    // pool in a scene with only a world space canvas throws below.
    if (kind == PoolType::UI) target = uiCanvas;
    if (kind == PoolType::ScreenUI) target = screenCanvas;
    if (!target)
        throw engine::MissingKeyError("LPoolManager: the pool '" + key + "' of kind " + KindName(kind) + " needs a " +
                                      (kind == PoolType::UI ? "world space" : "screen space camera") +
                                      " canvas, and the scene has none");

    engine::GameObject& holder = context().CreateObject("Pool" + key);
    holder.transform().SetParent(target, true);
    if (kind == PoolType::ScreenUI) {
        holder.transform().SetPosition(engine::Vector3::zero);
        holder.transform().SetLocalScale(engine::Vector3::one);
    }
    pools[index].Initialize(&holder.transform());
}

std::string_view LPoolManager::HitParticleKey(PropType type) {
    switch (type) {
        case PropType::Box:
            return NameCode::PoolCollisionBox;
        case PropType::Oil:
            return NameCode::PoolCollisionOil;
        case PropType::Wall:
            return NameCode::PoolCollisionWall;
        case PropType::Enemy:
            return NameCode::PoolCollisionEnemy;
        case PropType::EnmeyDart:
            return NameCode::PoolCollisionEnemyDart;
    }
    return {};
}

void LPoolManager::OnStart() {
    std::map<PropType, std::string> keys;
    // A new kind must be added both to this list and to the switch in HitParticleKey; missing
    // here, ParticleKey throws for it.
    for (const PropType type : {PropType::Box, PropType::Oil, PropType::Wall, PropType::Enemy, PropType::EnmeyDart})
        keys.emplace(type, std::string(HitParticleKey(type)));
    particleDic.emplace(std::move(keys));
}

void LPoolManager::OnDestroy() {
    // Only the owner clears the maps. If registry B took over from A and A is destroyed
    // afterwards, the ids differ and B's pools stay reachable.
    if (dic && dic->owner.id() == id()) {
        dic.reset();
        particleDic.reset();
    }
}

Pool& LPoolManager::GetPool(std::string_view key) {
    LPoolManager* owner = dic ? dic->owner.Get() : nullptr;
    if (!owner)
        throw engine::MissingKeyError("LPoolManager: there are no pools; no clone of '" + std::string(key) + "'");
    auto it = dic->index.find(key);
    // The position is checked against the vector as it is now, so an index filed before the vector
    // shrank throws instead of reading past the end.
    if (it == dic->index.end() || it->second >= owner->pools.size())
        throw engine::MissingKeyError("LPoolManager: no pool for the key '" + std::string(key) + "'");
    return owner->pools[it->second];
}

std::string_view LPoolManager::ParticleKey(PropType type) {
    if (!particleDic)
        throw engine::MissingKeyError("LPoolManager: the hit-particle pools are mapped at the registry's start");
    auto it = particleDic->find(type);
    if (it == particleDic->end())
        throw engine::MissingKeyError("LPoolManager: no hit-particle pool for PropType " +
                                      std::to_string(static_cast<int>(type)));
    // The view points into the string held by particleDic, so it is valid only until that map is
    // reset or replaced.
    return it->second;
}

engine::GameObject& LPoolManager::Release(std::string_view key) { return GetPool(key).PreparedObject(); }

engine::GameObject& LPoolManager::Release(PropType type) { return GetPool(ParticleKey(type)).PreparedObject(); }

engine::GameObject& LPoolManager::Release(PropType type, const engine::Vector3& position) {
    return GetPool(ParticleKey(type)).PreparedObject(position);
}

engine::GameObject& LPoolManager::Release(std::string_view key, const engine::Vector3& position) {
    return GetPool(key).PreparedObject(position);
}

engine::GameObject& LPoolManager::Release(std::string_view key, const engine::Vector3& position,
                                          const engine::Quaternion& rotation) {
    return GetPool(key).PreparedObject(position, rotation);
}

engine::GameObject& LPoolManager::Release(std::string_view key, const engine::Vector3& position,
                                          const engine::Quaternion& rotation, const engine::Vector3& localScale) {
    return GetPool(key).PreparedObject(position, rotation, localScale);
}

void LPoolManager::DestroyAll() {
    if (!dic || !dic->owner) return;
    // A snapshot: disable steps may release, or even make a new registry, while we walk.
    const engine::Handle<LPoolManager> owner = dic->owner;
    // Positions are copied in key order: "Box" at 2 and "Dart" at 0 give 2, 0. The registry is
    // then resolved anew for each pool, and the walk ends if it has died.
    std::vector<std::size_t> order;
    for (const auto& [key, index] : dic->index) order.push_back(index);
    for (std::size_t index : order) {
        LPoolManager* registry = owner.Get();
        if (!registry) return;
        if (index < registry->pools.size()) registry->pools[index].DesAll();
    }
}
