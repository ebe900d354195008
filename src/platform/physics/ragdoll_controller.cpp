/*
 * Switches the rigid bodies found on its object and below between kinematic and dynamic, both when
 * the state is set and when the controller is enabled.
 */
#include "platform/physics/ragdoll_controller.h"

#include "platform/core/game_object.h"
#include "platform/physics/rigid_body.h"

namespace engine {

RagdollController::RagdollController(RagdollState state) : Behaviour(false), state_(state) {}

void RagdollController::SetState(RagdollState state) {
    state_ = state;
    Apply();
}

std::vector<RigidBody*> RagdollController::Bodies() const {
    return gameObject().GetComponentsInChildren<RigidBody>(true);
}

void RagdollController::OnEnable() { Apply(); }

void RagdollController::Apply() {
    const bool alive = state_ == RagdollState::Alive;
    // A list kept from call to call: a pooled ragdoll shown again allocates nothing here.
    bodies_.clear();
    gameObject().GetComponentsInChildren(bodies_, true);
    for (RigidBody* body : bodies_) {
        // The handle lets a kinematic body find this controller when a push reaches it; see
        // RigidBody::WakeRagdoll.
        body->ragdoll_ = Handle<RagdollController>(this);
        body->SetKinematic(alive);
        if (!alive) body->WakeUp();
    }
}

}  // namespace engine
