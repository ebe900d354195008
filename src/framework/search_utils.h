#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/routine/routine.h"

// Shared helpers: components found by object name, layers and material colours changed in bulk, and two
// delay routines. Static operations only.
class SearchUtils {
public:
    SearchUtils() = delete;

    // The components of kind T on `transform`'s object and its active descendants (inactive subtrees are
    // skipped), in hierarchy order (the object first, then depth first in child order), whose object's
    // name is exactly `name`. The pointers are valid for the current callback only.
    template <class T>
    static T* LFirstOrDefault(const engine::Transform& transform, std::string_view name) {
        T* found = nullptr;
        Visit<T>(transform.gameObject(), name, [&](T& t) {
            found = &t;
            return false;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> LWhere(const engine::Transform& transform, std::string_view name) {
        std::vector<T*> found;
        Visit<T>(transform.gameObject(), name, [&](T& t) {
            found.push_back(&t);
            return true;
        });
        return found;
    }
    template <class T>
    static bool LAny(const engine::Transform& transform, std::string_view name) {
        return LFirstOrDefault<T>(transform, name) != nullptr;
    }

    // Puts the whole subtree, inactive objects included, on `layer`: children first, in child order,
    // then the object itself.
    static void ChangeLayer(engine::Transform& transform, std::int32_t layer);

    // Sets "_BaseColor" of every material in list order; an empty list logs "The Materials is Null!!!".
    static void ChangeMatColor(std::span<const std::shared_ptr<engine::Material>> materials,
                               const engine::Color& targetColor);

    // Once started on a behaviour: waits the particle effect's main duration (scaled time), then deactivates
    // `obj`. Nothing happens until it is started.
    static engine::Routine DelayHide(engine::Handle<engine::GameObject> obj,
                                     engine::Handle<engine::ParticleEffect> particle);
    // Once started on a behaviour: waits `delayTime` seconds of scaled time, then calls `callback` if set.
    static engine::Routine DelayFunc(float delayTime, std::function<void()> callback);

private:
    // Calls f on each match in hierarchy order while it answers true; answers false once f stopped the walk.
    template <class T, class F>
    static bool Visit(const engine::GameObject& object, std::string_view name, F&& f) {
        if (!object.activeInHierarchy()) return true;
        if (object.name() == name) {
            for (const auto& c : object.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !f(*t)) return false;
        }
        const engine::Transform& transform = object.transform();
        for (int i = 0; i < transform.childCount(); ++i)
            if (!Visit<T>(transform.GetChild(i).gameObject(), name, f)) return false;
        return true;
    }
};
