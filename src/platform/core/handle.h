#pragma once

#include <type_traits>
#include <typeinfo>

#include "platform/core/object.h"

namespace engine {

// Throws MissingReferenceError for a handle of `type` whose target is gone.
[[noreturn]] void ThrowMissingReference(const std::type_info& type);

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
    // The target; a handle whose target is gone (or that was never set) throws MissingReferenceError, which
    // ends the running callback only. Code that expects a dead target tests Get() instead.
    T* operator->() const {
        T* target = Get();
        if (!target) ThrowMissingReference(typeid(T));
        return target;
    }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId id() const { return id_; }
    void Reset() { id_ = {}; }

    // Two handles are equal when they name the same object (a dead target still compares by id).
    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }

private:
    ObjectId id_;
};

}  // namespace engine
