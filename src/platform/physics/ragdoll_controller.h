#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/physics/ragdoll_state.h"

namespace engine {

class RigidBody;

// Drives the rigid bodies on its object and below it (joined by Joints) as one ragdoll. Alive, the bodies
// are kinematic and follow the animated transforms; active, physics drives them. A push (a force, an
// impulse or an explosion) on a body of an alive ragdoll sets the whole ragdoll active first, so that the
// push moves it. A disabled controller leaves the bodies as they are and no longer reacts to pushes.
class RagdollController final : public Behaviour {
public:
    explicit RagdollController(RagdollState state = RagdollState::Alive);

    RagdollState state() const { return state_; }
    void SetState(RagdollState state);
    bool isAlive() const { return state_ == RagdollState::Alive; }

    // The bodies it drives, in hierarchy order (inactive ones included).
    std::vector<RigidBody*> Bodies() const;

protected:
    void OnEnable() override;

private:
    void Apply();

    RagdollState state_;
    std::vector<RigidBody*> bodies_;  // Apply's list, valid only inside it
};

}  // namespace engine
