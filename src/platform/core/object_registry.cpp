/*
 * Gives each object a slot and recycles freed slots, the latest first, through the free_ list.
 */
#include "platform/core/object_registry.h"

namespace engine {

ObjectId ObjectRegistry::Register(Object* object) {
    auto& slots = Slots();
    if (!free_) free_ = new std::vector<std::uint32_t>();
    std::uint32_t index;
    if (!free_->empty()) {
        index = free_->back();
        free_->pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    ++live_;
    return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    auto& slots = Slots();
    // An id whose generation has moved on is ignored, so unregistering twice cannot free a slot
    // twice.
    if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // Skips 0 when the counter wraps, since generation 0 must never name a live object.
    if (++slot.generation == 0) slot.generation = 1;
    free_->push_back(id.index);
    --live_;
}

std::size_t ObjectRegistry::LiveCount() { return live_; }

}  // namespace engine
