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
        const std::vector<Slot>& slots = Slots();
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
    // Made on first use and never destroyed, so objects that outlive main (in statics) unregister safely.
    static std::vector<Slot>& Slots() {
        static auto* slots = new std::vector<Slot>();
        return *slots;
    }
    static inline std::vector<std::uint32_t>* free_ = nullptr;
    static inline std::size_t live_ = 0;
};

}  // namespace engine
