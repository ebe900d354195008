#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base_func_manager.h"
#include "framework/game_types.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "pool/pool.h"

// The pool registry: one Pool per template, filed by template name on creation, and static release
// operations that any code calls with a pool key or with the PropType of a hit particle.
// A key without a pool throws engine::MissingKeyError, which ends the calling callback.
class LPoolManager : public BaseFuncManager {
public:
    static constexpr std::string_view kClassName = "LPoolManager";
    std::string_view ClassName() const override { return kClassName; }

    // Set on the scene before the creation step, not changed after it.
    std::vector<Pool> pools;

    static engine::GameObject& Release(std::string_view key);
    static engine::GameObject& Release(PropType type);
    static engine::GameObject& Release(PropType type, const engine::Vector3& position);
    static engine::GameObject& Release(std::string_view key, const engine::Vector3& position);
    static engine::GameObject& Release(std::string_view key, const engine::Vector3& position,
                                       const engine::Quaternion& rotation);
    static engine::GameObject& Release(std::string_view key, const engine::Vector3& position,
                                       const engine::Quaternion& rotation, const engine::Vector3& localScale);

    // Deactivates the clones of every pool, pool by pool in key order; nothing before a registry exists.
    static void DestroyAll();

    // The pool filed under `key`. Throws engine::MissingKeyError.
    static Pool& GetPool(std::string_view key);
    // The pool key for a hit-particle kind. Throws engine::MissingKeyError before a registry's start step.
    static std::string_view ParticleKey(PropType type);
    // The key of the pool that a registry maps a hit-particle kind to (empty for none), at any time: for the
    // objects that tell, while a level is built, which clones they may take in play.
    static std::string_view HitParticleKey(PropType type);

protected:
    // Files the pools and makes their parent objects and inactive clones.
    void OnCreate() override;
    // Maps the hit-particle kinds to their pool keys.
    void OnStart() override;
    // The static maps go with the registry that made them, so nothing outlives its world.
    void OnDestroy() override;

private:
    // Pools by template name, as indices into the owner's `pools`: the map holds no pointer that could
    // outlive the registry, and a dead owner reads as "no pools".
    struct PoolDic {
        engine::Handle<LPoolManager> owner;
        std::map<std::string, std::size_t, std::less<>> index;
    };

    void MakePool(std::size_t index, engine::Transform* uiCanvas, engine::Transform* screenCanvas);

    // No pools mapped, for each new context.
    static void ResetState();

    static inline std::optional<PoolDic> dic;
    static inline std::optional<std::map<PropType, std::string>> particleDic;
    static const bool resetsWithContext;
};
