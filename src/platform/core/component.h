#pragma once

#include <string>

#include "platform/core/object.h"

namespace engine {

class EngineContext;
class GameObject;
class Transform;

// Something attached to a game object. The game object owns its components; a component's owner
// always outlives it, so the back reference is structural, not a reference kept by game code.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    EngineContext& context() const;
    // The name of the component's game object.
    const std::string& name() const;
    // True while it is being destroyed, alone or with its object.
    bool destroying() const { return destroying_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class EngineContext;

    GameObject* owner_ = nullptr;
    bool destroying_ = false;
};

}  // namespace engine
