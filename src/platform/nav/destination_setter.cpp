/*
 * Passes a target's position on to the path agent on the same object. SetTarget and OnEnable clear
 * hasPlanned_, which makes the next Refresh plan whatever the distance; otherwise planned_, the
 * position last sent, decides.
 */
#include "platform/nav/destination_setter.h"

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"
#include "platform/nav/path_agent.h"
#include "platform/nav/path_finder.h"

namespace engine {

void DestinationSetter::SetTarget(Handle<Transform> target) {
    // The same target again keeps the plan; an empty handle goes through and ends the planning.
    if (target == target_ && target) return;
    target_ = target;
    hasPlanned_ = false;
    if (isActiveAndEnabled()) Refresh();
}

void DestinationSetter::OnEnable() {
    hasPlanned_ = false;
    context().Service<PathFinder>().AddSetter(*this);
    Refresh();
}

void DestinationSetter::OnDisable() {
    if (auto* finder = context().FindService<PathFinder>()) finder->RemoveSetter(*this);
}

PathAgent* DestinationSetter::FindAgent() {
    if (PathAgent* agent = agent_.Get()) return agent;
    PathAgent* agent = gameObject().GetComponent<PathAgent>();
    agent_ = agent;
    if (!agent && !warnedNoAgent_) {
        warnedNoAgent_ = true;
        Debug::LogWarning("the destination setter on '" + name() + "' has no path agent beside it");
    }
    return agent;
}

void DestinationSetter::Refresh() {
    const Transform* target = target_.Get();
    if (!target) return;
    const Vector3 position = target->position();
    // Compared squared, which spares a root: the default 0.3 becomes 0.09.
    if (hasPlanned_ && (position - planned_).SqrMagnitude() <= repathDistance_ * repathDistance_) return;
    PathAgent* agent = FindAgent();
    // hasPlanned_ stays false here, so a later Refresh looks for an agent again.
    if (!agent) return;
    agent->SetDestination(position);
    planned_ = position;
    hasPlanned_ = true;
}

}  // namespace engine
