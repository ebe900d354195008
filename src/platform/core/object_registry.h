#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object_id.h"

namespace engine {

class Object;

// The process-wide table that turns ids into live objects. Slots are reused with a new generation,
// so a handle to a destroyed object reads as empty even after its engine context is gone.
// Main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);

    static Object* Resolve(ObjectId id) {
        auto& slots = Slots();
        if (id.index >= slots.size()) return nullptr;
        const Slot& slot = slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

    static std::size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeList();
    static std::size_t& Live();
};

}  // namespace engine
