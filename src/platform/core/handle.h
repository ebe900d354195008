#pragma once

#include <type_traits>

#include "platform/core/object.h"

namespace engine {

// A non-owning reference to an engine object that reads as empty once the object is destroyed.
// Copying is free; this is what components keep across frames instead of pointers.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Handle(T& target) : id_(static_cast<const Object&>(target).id()) {}

    // Converts from a handle of a derived type.
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The target, or null once it was destroyed. Valid for the current callback only.
    T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    // Two handles are equal when they name the same object (a dead target still compares by id).
    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

}  // namespace engine
