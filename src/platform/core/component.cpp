#include "platform/core/component.h"

#include "platform/core/game_object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

EngineContext& Component::context() const { return owner_->context(); }

const std::string& Component::name() const { return owner_->name(); }

}  // namespace engine
