#pragma once

#include <DetourCrowd.h>

namespace engine {

// The crowd set-up the path-finding service uses, shared with tools that drive a crowd of their own.

// Obstacle-avoidance sampling of medium quality, cheap enough for a phone.
void ConfigureCrowdAvoidance(dtCrowd& crowd);

// Crowd parameters of one agent.
dtCrowdAgentParams CrowdAgentParams(float radius, float height, float maxSpeed, float acceleration, bool avoidance);

}  // namespace engine
