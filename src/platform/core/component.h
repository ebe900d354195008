#pragma once

#include <string>

#include "platform/core/object.h"

namespace engine {

class EngineContext;
class GameObject;
class Transform;

// One address per component class: what a component records of its own class, so that looking up a final class
// is a comparison instead of a dynamic cast.
template <class T>
inline constexpr char kComponentKind = 0;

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
    // True from the moment Destroy was called on it or on its object, and while it goes.
    bool destroying() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class EngineContext;

    GameObject* owner_ = nullptr;
    const char* kind_ = nullptr;  // the kind of its own class, once attached
    bool destroying_ = false;
    bool destroyQueued_ = false;
};

}  // namespace engine
