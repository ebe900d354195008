/*
 * Runs a frame in two passes: each live animator is stepped and queues the events it crosses, then
 * the queue is sent. An animator carries its own slot number, which lets unregistering empty the
 * slot without a search; the hole stays until the next Update closes it, ahead of the walk.
 */
#include "platform/anim/animator_system.h"

#include <utility>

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
    // Moves the live handles down in their order and renumbers them: with A, a hole and C, C goes
    // from slot 2 to slot 1.
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].Get();
        if (!a) continue;
        a->systemSlot_ = static_cast<std::uint32_t>(out);
        animators_[out++] = animators_[i];
    }
    animators_.resize(out);
    holes_ = 0;
}

void AnimatorSystem::QueueEvent(Animator& animator, const std::string& functionName, double moment) {
    // pendingCount_, not the vector's size, marks the end of the queue; entries past it are old
    // ones waiting to be overwritten.
    if (pendingCount_ == pending_.size()) pending_.emplace_back();
    PendingEvent& e = pending_[pendingCount_++];
    e.animator = &animator;
    e.functionName.assign(functionName);
    e.moment = moment;
}

// An insertion merge: the runs are a frame's events of two clips, a handful at most; swapping moves the
// strings' storage, so nothing is allocated.
void AnimatorSystem::MergePending(std::size_t first, std::size_t middle) {
    // Moments 0.2, 0.6 followed by 0.4, 0.6 become 0.2, 0.4, 0.6, 0.6; the strict comparison keeps
    // equal moments in queued order.
    for (std::size_t i = middle; i < pendingCount_; ++i)
        for (std::size_t j = i; j > first && pending_[j - 1].moment > pending_[j].moment; --j)
            std::swap(pending_[j - 1], pending_[j]);
}

void AnimatorSystem::Update(float deltaTime) {
    // A nested run would reset the queue that the outer one is still sending.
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
        // Looked up anew for each event, since an earlier receiver may have destroyed or disabled
        // the animator; its remaining events are then dropped.
        Animator* a = pending_[i].animator.Get();
        if (a && a->isActiveAndEnabled()) a->gameObject().SendMessage(pending_[i].functionName);
    }
    pendingCount_ = 0;
    updating_ = false;
}

}  // namespace engine
