#pragma once

// Builds a Bullet object (a shape, a collision object, a body, a constraint) into a slot that may still hold
// an earlier one: one of the same type is rebuilt afresh in its own storage, so an object joining the world
// again takes no memory from the heap. Only for an object that nothing in Bullet refers to any more.

#include <memory>
#include <typeinfo>
#include <utility>

namespace engine {

template <class T, class Base, class... Args>
T& Rebuild(std::unique_ptr<Base>& slot, Args&&... args) {
    if (slot && typeid(*slot) == typeid(T)) {
        auto* same = static_cast<T*>(slot.get());
        std::destroy_at(same);
        std::construct_at(same, std::forward<Args>(args)...);
        return *same;
    }
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *made;
    slot = std::move(made);
    return result;
}

}  // namespace engine
