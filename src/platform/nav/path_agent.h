#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace engine {

// Walks its object along paths on the navigation mesh, among the other agents, each frame in scaled time, and
// turns it toward its direction of travel. It is in the crowd while enabled and its object active; a disabled,
// inactive or destroyed agent leaves it. The path-finding service moves it; it has no frame hooks of its own.
class PathAgent final : public Behaviour {
public:
    PathAgent() : Behaviour(false) {}

    float maxSpeed() const { return maxSpeed_; }
    // Metres per second. 0 stops the agent where it stands at once, keeping its destination; a later positive
    // value sets it off again.
    void SetMaxSpeed(float speed);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float metresPerSecondSquared);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // Local avoidance: steering around the other agents and keeping apart from them.
    bool avoidance() const { return avoidance_; }
    void SetAvoidance(bool on);
    // How fast it turns toward its direction of travel, in degrees per second.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond > 0.0f ? degreesPerSecond : 0.0f; }

    // Plans a path to the nearest walkable point to `worldPoint`; kept while the agent is out of the crowd and
    // planned again when it comes back, or after a rescan.
    void SetDestination(Vector3 worldPoint);
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();
    bool hasDestination() const { return hasDestination_; }
    Vector3 destination() const { return destination_; }
    // World velocity of the last frame's move.
    Vector3 velocity() const { return velocity_; }
    // In the crowd on the current navigation mesh.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PathFinder;

    float maxSpeed_ = 3.5f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float angularSpeed_ = 360.0f;
    bool avoidance_ = true;
    Vector3 destination_;
    bool hasDestination_ = false;

    // Kept by the path-finding service.
    int crowdIndex_ = -1;
    bool destinationPending_ = false;  // planned once the destination has a walkable point near it
    float baseOffset_ = 0.0f;          // height of the object's origin above the mesh
    Vector3 placedAt_;                 // where the service last put it, or tried to
    Vector3 velocity_;
};

}  // namespace engine
