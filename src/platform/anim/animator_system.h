#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/core/handle.h"

namespace engine {

class Animator;

// Evaluates the live animators of one context in the Animators phase of each frame, by the frame's scaled
// delta time, then sends the clip events they crossed, animator after animator and in time order.
// Evaluation calls no game code; the events are sent after every animator has been evaluated, so a
// receiver may destroy, disable or re-drive any animator. No allocation per frame once warm.
class AnimatorSystem final : public EngineService {
public:
    explicit AnimatorSystem(EngineContext& context);

    // One evaluation of every live animator by `deltaTime` seconds (the phase handler passes the frame's
    // scaled delta). A call from inside a clip event is refused with a log line.
    void Update(float deltaTime);

    std::size_t animatorCount() const { return animators_.size() - holes_; }

private:
    friend class Animator;

    struct PendingEvent {
        Handle<Animator> animator;
        std::string functionName;
        double moment = 0.0;  // when in the frame playback crossed the event: 0 its start, 1 its end
    };

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void QueueEvent(Animator& animator, const std::string& functionName, double moment);
    // Merges the events queued from `middle` on into those queued from `first`, by moment; of equal
    // moments the earlier queued goes first. Both runs are already in order.
    void MergePending(std::size_t first, std::size_t middle);
    void Compact();

    EngineContext& context_;
    std::vector<Handle<Animator>> animators_;
    std::size_t holes_ = 0;
    // Kept with their strings between frames so that queuing reuses their storage.
    std::vector<PendingEvent> pending_;
    std::size_t pendingCount_ = 0;
    bool updating_ = false;
};

}  // namespace engine
