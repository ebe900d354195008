#include "platform/anim/animator_system.h"

#include "platform/anim/animator.h"
#include "platform/core/debug.h"

namespace engine {

AnimatorSystem::AnimatorSystem(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Animators, [this] { Update(context_.time().deltaTime()); });
}

void AnimatorSystem::Register(Animator& animator) {
    if (animator.systemSlot_ != UINT32_MAX) return;
    animator.systemSlot_ = static_cast<std::uint32_t>(animators_.size());
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    if (animator.systemSlot_ == UINT32_MAX) return;
    animators_[animator.systemSlot_].Reset();
    ++holes_;
    animator.systemSlot_ = UINT32_MAX;
}

void AnimatorSystem::Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a) continue;
        a->systemSlot_ = static_cast<std::uint32_t>(out);
        animators_[out++] = animators_[i];
    }
    animators_.resize(out);
    holes_ = 0;
}

void AnimatorSystem::QueueEvent(Animator& animator, const std::string& functionName) {
    if (pendingCount_ == pending_.size()) pending_.emplace_back();
    PendingEvent& e = pending_[pendingCount_++];
    e.animator = &animator;
    e.functionName.assign(functionName);
}

void AnimatorSystem::Update(float deltaTime) {
    if (updating_) {
        Debug::LogError("AnimatorSystem::Update called from inside a clip event; ignored");
        return;
    }
    updating_ = true;
    Compact();
    pendingCount_ = 0;
    // Nothing called here reaches game code, so the list does not change under the walk.
    for (const auto& h : animators_)
        if (Animator* a = h.Get()) a->Step(deltaTime, *this);
    for (std::size_t i = 0; i < pendingCount_; ++i) {
        Animator* a = pending_[i].animator.Get();
        if (a && a->isActiveAndEnabled()) a->gameObject().SendMessage(pending_[i].functionName);
    }
    pendingCount_ = 0;
    updating_ = false;
}

}  // namespace engine
