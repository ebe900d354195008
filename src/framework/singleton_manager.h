#pragma once

#include <string>
#include <typeinfo>

#include "framework/base_behaviour.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/core/handle.h"
#include "platform/core/type_name.h"

// One registered instance per class T (T derives from SingletonManager<T>), filled in T's creation step.
// A destroyed instance never counts: Instance() then yields null and IsInitialized() false.
template <class T>
class SingletonManager : public BaseBehaviour {
public:
    // The registered instance, or null. No lazy creation, no search of the scene.
    static T* Instance() { return instance.Get(); }
    static bool IsInitialized() { return instance.Get() != nullptr; }

    // Clears the slot if it holds this behaviour. Runs when the behaviour is destroyed (from OnDestroy).
    virtual void Ondestroy() {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

protected:
    // Registration. Derived classes that add creation steps call this first.
    // A second instance while the registered one lives is not registered: the registered one stays in
    // the slot and the newcomer is destroyed, with a log line. A registered one already on its way out
    // (destroyed earlier in this frame) gives way to the newcomer.
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        T* registered = instance.Get();
        if (registered && registered != self && !registered->destroying()) {
            engine::Debug::LogWarning("a second " + engine::ReadableTypeName(typeid(T)) + " on '" + name() +
                                      "' was destroyed; the one on '" + registered->name() + "' stays registered");
            context().Destroy(*this);
            return;
        }
        instance = self;
    }

    // The engine's destruction hook runs the game's Ondestroy. Derived classes that add destruction steps
    // call this too; a destroyed instance never counts as registered either way.
    void OnDestroy() override { Ondestroy(); }

private:
    static inline engine::Handle<T> instance;
};
