/*
 * Stores an agent's movement settings and destination in its own fields, then passes the agent to
 * the path-finding service if one is found, so values set without it are kept.
 */
#include "platform/nav/path_agent.h"

#include "platform/core/engine_context.h"
#include "platform/nav/path_finder.h"

namespace engine {

namespace {

// NaN fails the comparison and so becomes 0, as -2 does.
float NonNegative(float value) { return value > 0.0f ? value : 0.0f; }

}  // namespace

// The flag is true just when the clamped speed is 0, so a negative speed sets it too.
void PathAgent::SetMaxSpeed(float speed) {
    maxSpeed_ = NonNegative(speed);
    if (auto* finder = context().FindService<PathFinder>()) finder->ApplyParameters(*this, maxSpeed_ == 0.0f);
}

void PathAgent::SetAcceleration(float metresPerSecondSquared) {
    acceleration_ = NonNegative(metresPerSecondSquared);
    if (auto* finder = context().FindService<PathFinder>()) finder->ApplyParameters(*this, false);
}

void PathAgent::SetRadius(float radius) {
    radius_ = NonNegative(radius);
    if (auto* finder = context().FindService<PathFinder>()) finder->ApplyParameters(*this, false);
}

// Stays above zero: 0, negatives and NaN all give 0.01.
void PathAgent::SetHeight(float height) {
    height_ = height > 0.01f ? height : 0.01f;
    if (auto* finder = context().FindService<PathFinder>()) finder->ApplyParameters(*this, false);
}

void PathAgent::SetAvoidance(bool on) {
    avoidance_ = on;
    if (auto* finder = context().FindService<PathFinder>()) finder->ApplyParameters(*this, false);
}

// The fields are written first because the request carries only the agent, not the point.
void PathAgent::SetDestination(Vector3 worldPoint) {
    destination_ = worldPoint;
    hasDestination_ = true;
    destinationPending_ = true;
    if (auto* finder = context().FindService<PathFinder>()) finder->RequestDestination(*this);
}

// destination_ keeps its old point, so check hasDestination_ before using it.
void PathAgent::ResetPath() {
    hasDestination_ = false;
    destinationPending_ = false;
    if (auto* finder = context().FindService<PathFinder>()) finder->ClearDestination(*this);
}

void PathAgent::OnEnable() { context().Service<PathFinder>().Join(*this); }

// Does nothing when no service is found.
void PathAgent::OnDisable() {
    if (auto* finder = context().FindService<PathFinder>()) finder->Leave(*this);
}

}  // namespace engine
