/*
 * Passes changes of the enabled flag to the context and runs hooks for other modules inside
 * GuardedCall.
 */
#include "platform/core/behaviour.h"

#include "platform/core/callback_guard.h"
#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    // Setting the same value again does not reach Reconcile.
    if (enabled_ == on) return;
    enabled_ = on;
    context().Reconcile(*this);
}

void BehaviourHooks::TriggerEnter(Behaviour& b, Collider& other) {
    GuardedCall(&b, "OnTriggerEnter", [&] { b.OnTriggerEnter(other); });
}

void BehaviourHooks::CollisionEnter(Behaviour& b, const Collision& collision) {
    GuardedCall(&b, "OnCollisionEnter", [&] { b.OnCollisionEnter(collision); });
}

bool BehaviourHooks::Message(Behaviour& b, std::string_view message) {
    // Stays false when the hook throws, so a failed message counts as not handled.
    bool handled = false;
    GuardedCall(&b, "OnMessage", [&] { handled = b.OnMessage(message); });
    return handled;
}

}  // namespace engine
