#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"

namespace engine {

class Collider;
struct Collision;

// A component with an enabled flag that the engine calls at fixed points of its life and of each frame.
// The engine, not the behaviour, owns the order (see docs/architecture.md):
// OnCreate, then OnEnable, happen at once when the object first becomes active in the hierarchy;
// OnStart runs in the next start phase, before the first OnFrame: in the same frame when the behaviour was
// enabled before that phase (by input, a click or a physics step), otherwise in the next frame.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy (OnEnable has run, OnDisable not yet).
    bool isActiveAndEnabled() const { return live_; }

protected:
    // Engine components that need no per-frame hooks pass false so they never enter the frame walks (nor get
    // OnStart).
    explicit Behaviour(bool frameHooks = true) : frameHooks_(frameHooks) {}

    // Once, when the object is first active in the hierarchy; before OnEnable.
    virtual void OnCreate() {}
    // Each time the behaviour becomes enabled while its object is active in the hierarchy.
    virtual void OnEnable() {}
    // Once, in the first start phase after it was first enabled; before its first OnFrame.
    virtual void OnStart() {}
    // Each physics step (fixed scaled time), before the simulation.
    virtual void OnPhysicsStep() {}
    // Every frame, after the start phase.
    virtual void OnFrame() {}
    // Every frame, after routines, tweens and animators.
    virtual void OnLateFrame() {}
    // When disabled, when its object leaves the active hierarchy, and before destruction.
    virtual void OnDisable() {}
    // Once, when destroyed, if OnCreate ran.
    virtual void OnDestroy() {}
    // After the physics step in which another collider entered a trigger involving this object.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // After the physics step in which two solid colliders started touching.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    // A message by name (a clip event); answers whether this behaviour handled it.
    virtual bool OnMessage(std::string_view /*message*/) { return false; }

private:
    friend class EngineContext;
    friend class BehaviourHooks;
    friend class GameObject;

    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool inStartQueue_ = false;
    bool frameHooks_ = true;
    std::uint32_t updateSlot_ = UINT32_MAX;
    // Grows each time the object leaves the active hierarchy or is destroyed; routines started before stop.
    std::uint32_t activationEpoch_ = 0;

public:
    std::uint32_t activationEpoch() const { return activationEpoch_; }
};

// The entry points other engine modules use to call a behaviour's hooks, each guarded so that an
// exception ends only that callback and is logged.
class BehaviourHooks {
public:
    static void TriggerEnter(Behaviour& b, Collider& other);
    static void CollisionEnter(Behaviour& b, const Collision& collision);
    static bool Message(Behaviour& b, std::string_view message);
};

}  // namespace engine
