/*
 * Hands out clones of one template and keeps them in order of last use. A request goes through
 * TakeClone, which takes the queue's head if the reuse rule allows it and otherwise asks NewClone,
 * which draws on the stock before cloning. The chosen clone goes to the tail before it is
 * activated, so the head is the one handed out longest ago. Other code may destroy clones at any
 * time, so handles are checked before use.
 */
#include "pool/pool.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/engine_context.h"

namespace {

// A clone that other code destroyed (or is destroying) can never be handed out again.
bool Gone(const CloneQueue::Entry& entry) {
    const engine::GameObject* clone = entry.Get();
    return !clone || clone->destroying();
}

}  // namespace

Pool::Pool(std::string name, int count, PoolType kind, bool reuseReturned)
    : size(count), poolType(kind), templateName(std::move(name)), repeat(reuseReturned) {}

void Pool::Initialize(engine::Transform* parentTransform) {
    queue.Clear();
    stock_.clear();
    initialized = true;
    if (parentTransform) parent = parentTransform;
    for (int i = 0; i < size; ++i) queue.Enqueue(MakeClone());
}

engine::GameObject& Pool::MakeClone() {
    engine::Transform* p = parent.Get();
    if (!p || p->gameObject().destroying())
        throw std::logic_error("Pool '" + templateName +
                               "' has no parent object (never initialized, or its parent was destroyed)");
    engine::GameObject& clone = p->context().Instantiate(templateName, p);
    clone.SetActive(false);
    return clone;
}

void Pool::DropGoneStock() {
    std::erase_if(stock_, [](const engine::Handle<engine::GameObject>& clone) {
        const engine::GameObject* c = clone.Get();
        return !c || c->destroying() || c->activeSelf();
    });
}

// The argument is a target, not an addition: with 3 usable clones waiting, Stock(5) makes 2 and
// Stock(3) makes none.
void Pool::Stock(int spare) {
    DropGoneStock();
    if (spare <= static_cast<int>(stock_.size())) return;
    stock_.reserve(static_cast<std::size_t>(spare));
    // The queue takes in every stocked clone without growing.
    queue.Reserve(static_cast<std::size_t>(queue.size() + spare));
    while (static_cast<int>(stock_.size()) < spare) stock_.emplace_back(&MakeClone());
}

engine::GameObject& Pool::NewClone() {
    while (!stock_.empty()) {
        engine::GameObject* clone = stock_.back().Get();
        // Popped before the test, so an unusable clone leaves the stock and the loop moves on to
        // the next.
        stock_.pop_back();
        // A stocked clone that other code destroyed or took into use is not ours to hand out.
        if (clone && !clone->destroying() && !clone->activeSelf()) return *clone;
    }
    return MakeClone();
}

engine::GameObject& Pool::TakeClone() {
    while (!queue.empty() && Gone(queue.Peek())) queue.Dequeue();
    engine::GameObject* clone = nullptr;
    if (!queue.empty()) {
        engine::GameObject* head = queue.Peek().Get();
        // Only the head is tested. With A at the head and B behind it, A is reused if it is
        // inactive under repeat, or active without it, and the queue becomes B, A.
        const bool reuse = repeat ? !head->activeSelf() : head->activeSelf();
        if (reuse) clone = queue.Dequeue().Get();
    }
    if (!clone) clone = &NewClone();
    queue.Enqueue(*clone);
    return *clone;
}

engine::GameObject& Pool::PreparedObject() {
    engine::GameObject& clone = TakeClone();
    // The clone is already queued, so a release made by its enable steps finds the queue in order.
    // The overloads place it after this, so those steps still see its previous position.
    clone.SetActive(true);
    return clone;
}

engine::GameObject& Pool::PreparedObject(const engine::Vector3& position) {
    engine::GameObject& clone = PreparedObject();
    clone.transform().SetPosition(position);
    return clone;
}

engine::GameObject& Pool::PreparedObject(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::GameObject& clone = PreparedObject(position);
    clone.transform().SetRotation(rotation);
    return clone;
}

engine::GameObject& Pool::PreparedObject(const engine::Vector3& position, const engine::Quaternion& rotation,
                                         const engine::Vector3& localScale) {
    engine::GameObject& clone = PreparedObject(position, rotation);
    clone.transform().SetLocalScale(localScale);
    return clone;
}

void Pool::DesAll() {
    if (!initialized) return;
    // A snapshot: disable steps may release from this pool while we walk.
    std::vector<CloneQueue::Entry> clones;
    clones.reserve(static_cast<std::size_t>(queue.size()));
    for (int i = 0; i < queue.size(); ++i) clones.push_back(queue[i]);
    // A disable step may destroy a later clone; its handle then reads null and is skipped.
    for (const auto& h : clones)
        if (engine::GameObject* clone = h.Get()) clone->SetActive(false);
}
