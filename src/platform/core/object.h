#pragma once

#include "platform/core/object_id.h"
#include "platform/core/object_registry.h"

namespace engine {

// Base of everything a handle can point at: game objects, transforms, components, shared assets.
// Registers itself on construction and unregisters on destruction; neither copyable nor movable.
class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine
