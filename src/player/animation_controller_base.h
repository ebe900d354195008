#pragma once

#include <string_view>

#include "framework/base_behaviour.h"
#include "platform/anim/animator.h"
#include "platform/core/handle.h"

// The thin wrapper through which a character's controller drives its animator: the bools "Run",
// "Attack" and "Cheer", any bool or trigger by name, and cross-fades.
// Without an animator every call does nothing (GetAniBool answers false), with one log line.
class AnimationController_Base : public BaseBehaviour {
public:
    // The first animator on this object or below it, found on creation.
    engine::Handle<engine::Animator> m_Ani;

    virtual void SetRun(bool value);
    virtual void SetAttack(bool value);
    virtual void SetCheer(bool value);
    virtual bool GetAniBool(std::string_view name);
    // Cross-fades to `state` over `time`, a fraction of the current state's length (not seconds).
    virtual void AniCrossFade(std::string_view state, float time);
    virtual void SetTrigger(std::string_view name);

protected:
    // Finds m_Ani.
    void OnCreate() override;
    void OnStart() override {}
    // The animator, or null (logged once).
    engine::Animator* Ani();

private:
    bool reportedMissing_ = false;
};
