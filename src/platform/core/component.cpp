/*
 * Answers a component's queries through owner_, which is null until GameObject attaches it, so a
 * component's constructor cannot use them.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

EngineContext& Component::context() const { return owner_->context(); }

const std::string& Component::name() const { return owner_->name(); }

bool Component::destroying() const { return destroyQueued_ || destroying_ || owner_->destroying(); }

}  // namespace engine
