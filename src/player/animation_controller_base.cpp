/*
 * Looks up the animator once on creation and passes each request on to it through Ani, which
 * stands in for a null check and a warning in every method.
 */
#include "player/animation_controller_base.h"

#include "framework/name_code.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"

void AnimationController_Base::OnCreate() { m_Ani = gameObject().GetComponentInChildren<engine::Animator>(); }

engine::Animator* AnimationController_Base::Ani() {
    // The handle is read on each call, so an animator destroyed later also comes back as null.
    engine::Animator* animator = m_Ani.Get();
    if (!animator && !reportedMissing_) {
        // Never cleared again, so calls made every frame cannot flood the log.
        reportedMissing_ = true;
        engine::Debug::LogWarning("the animation controller on '" + name() + "' has no animator");
    }
    return animator;
}

void AnimationController_Base::SetRun(bool value) {
    if (auto* a = Ani()) a->SetBool(NameCode::Ani_Run, value);
}

void AnimationController_Base::SetAttack(bool value) {
    if (auto* a = Ani()) a->SetBool(NameCode::Ani_Attack, value);
}

void AnimationController_Base::SetCheer(bool value) {
    if (auto* a = Ani()) a->SetBool(NameCode::Ani_Cheer, value);
}

bool AnimationController_Base::GetAniBool(std::string_view name) {
    auto* a = Ani();
    return a && a->GetBool(name);
}

void AnimationController_Base::AniCrossFade(std::string_view state, float time) {
    if (auto* a = Ani()) a->CrossFade(state, time);
}

void AnimationController_Base::SetTrigger(std::string_view name) {
    if (auto* a = Ani()) a->SetTrigger(name);
}
