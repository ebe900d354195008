/*
 * Runs the Cameras phase: drops empty handles, moves the bodies, then lets each brain choose
 * through Best and place its camera. A brain copies transforms as they stand, so running it before
 * the bodies would show last frame's positions.
 */
#include "platform/vcam/camera_rig.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
void Compact(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
}

}  // namespace

CameraRig::CameraRig(EngineContext& context) : context_(context) {
    context_.AddPhaseHandler(FramePhase::Cameras, [this] { Update(); });
}

VirtualCamera* CameraRig::Best() const {
    VirtualCamera* best = nullptr;
    for (const auto& h : cameras_) {
        VirtualCamera* c = h.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Priority 20 beats 10 whatever the stamps; at 10 against 10 the larger stamp wins.
        if (!best || c->priority() > best->priority() ||
            (c->priority() == best->priority() && c->activationStamp() > best->activationStamp()))
            best = c;
    }
    return best;
}

void CameraRig::Update() {
    Compact(cameras_);
    Compact(bodies_);
    Compact(brains_);
    const float scaled = context_.time().deltaTime();
    const float unscaled = context_.time().unscaledDeltaTime();
    // Indices stay valid if an update adds to the list.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (FramingBody* b = bodies_[i].Get()) b->UpdatePlacement(scaled);
    for (std::size_t i = 0; i < brains_.size(); ++i)
        if (CameraBrain* b = brains_[i].Get()) b->UpdateBrain(scaled, unscaled);
}

}  // namespace engine
