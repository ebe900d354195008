/*
 * Fills in the settings of a Detour crowd and its agents. The two functions meet in avoidance slot
 * 0: the first retunes that slot, and agents made by the second refer to it.
 */
#include "platform/nav/crowd_config.h"

namespace engine {

void ConfigureCrowdAvoidance(dtCrowd& crowd) {
    // Starts from the slot's present values, so the fields not set below keep them.
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    params.velBias = 0.5f;
    params.adaptiveDivs = 5;
    params.adaptiveRings = 2;
    params.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &params);
}

dtCrowdAgentParams CrowdAgentParams(float radius, float height, float maxSpeed, float acceleration, bool avoidance) {
    dtCrowdAgentParams params{};
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.maxSpeed = maxSpeed;
    // Neighbours and path shortcuts are looked for in proportion to the agent's size.
    const float reach = radius > 0.1f ? radius : 0.1f;
    // A radius of 0.5 gives ranges of 4 and 15; anything under 0.1 gives 0.8 and 3.
    params.collisionQueryRange = reach * 8.0f;
    params.pathOptimizationRange = reach * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    if (avoidance) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = nullptr;
    return params;
}

}  // namespace engine
