#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace engine {

class PathAgent;

// Keeps the destination of the path agent on its object at a target transform: while a target is set, the
// agent is sent again whenever the target has moved more than `repathDistance` since the last plan.
// Cleared, or with its target destroyed, it stops planning and the agent keeps its last destination.
// The path-finding service refreshes it each frame, just before it moves the agents.
class DestinationSetter final : public Behaviour {
public:
    DestinationSetter() : Behaviour(false) {}

    Handle<Transform> target() const { return target_; }
    // A new target is planned for at once; null clears it.
    void SetTarget(Handle<Transform> target);
    float repathDistance() const { return repathDistance_; }
    void SetRepathDistance(float metres) { repathDistance_ = metres > 0.0f ? metres : 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PathFinder;

    // Plans if the target moved far enough since the last plan.
    void Refresh();
    PathAgent* FindAgent();

    Handle<Transform> target_;
    Handle<PathAgent> agent_;
    float repathDistance_ = 0.3f;
    Vector3 planned_;
    bool hasPlanned_ = false;
    bool warnedNoAgent_ = false;
};

}  // namespace engine
