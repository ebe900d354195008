// The lifecycle half of EngineContext: activation, enable and disable, the start phase, the frame walks
// and destruction. Every callback runs through GuardedCall and may create, destroy, activate or disable
// anything; each step re-checks its target through a handle after calling out.
#include <algorithm>

#include "platform/core/callback_guard.h"
#include "platform/core/debug.h"
#include "platform/core/engine_context.h"

namespace engine {

EngineContext::ScratchLease::ScratchLease(EngineContext& context)
    : context_(context),
      list_(context.scratchDepth_ < context.scratch_.size() ? context.scratch_[context.scratchDepth_]
                                                            : context.scratch_.emplace_back()) {
    ++context_.scratchDepth_;
}

EngineContext::ScratchLease::~ScratchLease() {
    list_.clear();
    --context_.scratchDepth_;
}

void EngineContext::RefreshActive(GameObject& object) {
    const Transform* parent = object.transform().parent();
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : object.inScene_;
    ScratchLease lease(*this);
    std::vector<Handle<Behaviour>>& touched = lease.list();
    CollectActivity(object, parentActive, touched);
    // Index walk: the list is this lease's own, but a callback may lease the next one.
    for (std::size_t i = 0; i < touched.size(); ++i)
        if (Behaviour* b = touched[i].Get()) Reconcile(*b);
}

void EngineContext::CollectActivity(GameObject& object, bool parentActive, std::vector<Handle<Behaviour>>& touched) {
    const bool active = parentActive && object.activeSelf_ && !object.destroying_;
    if (active == object.activeInHierarchy_) return;  // the subtree below is unchanged too
    object.activeInHierarchy_ = active;
    // From the second component: the first is the transform, never a behaviour.
    for (std::size_t i = 1; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            if (!active) ++b->activationEpoch_;
            touched.emplace_back(b);
        }
    }
    for (const auto& child : object.transform_->children_) CollectActivity(*child, active, touched);
}

void EngineContext::Reconcile(Behaviour& behaviour) {
    Handle<Behaviour> h(behaviour);
    if (!behaviour.created_ && behaviour.gameObject().activeInHierarchy_ && !behaviour.destroying_) {
        behaviour.created_ = true;
        GuardedCall(&behaviour, "OnCreate", [&] { behaviour.OnCreate(); });
        if (!h) return;
    }
    const bool want =
        behaviour.enabled_ && behaviour.created_ && behaviour.gameObject().activeInHierarchy_ && !behaviour.destroying_;
    if (want && !behaviour.live_) {
        behaviour.live_ = true;
        if (behaviour.frameHooks_) {
            if (behaviour.started_) {
                AddToFrameWalk(behaviour);
            } else if (!behaviour.inStartQueue_) {
                behaviour.inStartQueue_ = true;
                startQueue_.push_back(h);
            }
        }
        GuardedCall(&behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    } else if (!want && behaviour.live_) {
        behaviour.live_ = false;
        RemoveFromFrameWalk(behaviour);
        GuardedCall(&behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
    }
}

void EngineContext::AddToFrameWalk(Behaviour& behaviour) {
    if (behaviour.updateSlot_ != UINT32_MAX) return;
    behaviour.updateSlot_ = static_cast<std::uint32_t>(frameWalk_.items.size());
    frameWalk_.items.emplace_back(&behaviour);
}

void EngineContext::RemoveFromFrameWalk(Behaviour& behaviour) {
    if (behaviour.updateSlot_ == UINT32_MAX) return;
    frameWalk_.items[behaviour.updateSlot_].Reset();
    ++frameWalk_.holes;
    behaviour.updateSlot_ = UINT32_MAX;
}

void EngineContext::CompactFrameWalk() {
    if (frameWalk_.holes == 0 || frameWalk_.walking) return;
    auto& items = frameWalk_.items;
    std::size_t out = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Behaviour* b = items[i].Get();
        if (!b) continue;
        b->updateSlot_ = static_cast<std::uint32_t>(out);
        items[out++] = items[i];
    }
    items.resize(out);
    frameWalk_.holes = 0;
}

template <class Hook>
void EngineContext::WalkFrameHooks(Hook hook, const char* name) {
    CompactFrameWalk();
    frameWalk_.walking = true;
    // Behaviours added during the walk wait for the next one; removed ones leave an empty slot.
    const std::size_t count = frameWalk_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = frameWalk_.items[i].Get();
        if (!b) continue;
        GuardedCall(b, name, [&] { (b->*hook)(); });
    }
    frameWalk_.walking = false;
}

template void EngineContext::WalkFrameHooks(void (Behaviour::*)(), const char*);

void EngineContext::RunStartPhase() {
    if (startQueue_.empty()) return;
    startScratch_.swap(startQueue_);
    for (const auto& h : startScratch_) {
        Behaviour* b = h.Get();
        if (!b) continue;
        b->inStartQueue_ = false;
        if (!b->live_ || b->started_) continue;  // disabled before its start: it waits for its next enable
        b->started_ = true;
        AddToFrameWalk(*b);
        GuardedCall(b, "OnStart", [&] { b->OnStart(); });
    }
    startScratch_.clear();
}

namespace {

// Marks a subtree as being destroyed and collects its behaviours in hierarchy order.
void MarkDestroying(GameObject& object, std::vector<Handle<Behaviour>>& behaviours) {
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i)  // the first is the transform
        if (auto* b = dynamic_cast<Behaviour*>(components[i].get())) behaviours.emplace_back(b);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) MarkDestroying(t.GetChild(i).gameObject(), behaviours);
}

}  // namespace

void EngineContext::DestroyNow(GameObject& object) {
    if (object.destroying_) return;
    Handle<GameObject> self(object);
    std::vector<Handle<Behaviour>> behaviours;
    MarkDestroying(object, behaviours);
    // Flags first, for the whole subtree, so that callbacks see a consistent state.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying_ = true;
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            for (const auto& c : o->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) ++b->activationEpoch_;
        }
        for (const auto& c : o->components_) c->destroying_ = true;
        for (const auto& child : o->transform_->children_) stack.push_back(child.get());
    }
    for (const auto& h : behaviours)
        if (Behaviour* b = h.Get()) Reconcile(*b);
    for (const auto& h : behaviours) {
        Behaviour* b = h.Get();
        if (b && b->created_) GuardedCall(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    if (GameObject* o = self.Get()) {
        auto owned = DetachObject(*o);
        owned.reset();
    }
}

void EngineContext::DestroyComponentNow(Component& component) {
    if (component.destroying_) return;  // already under way, alone or with its object
    Handle<Component> self(component);
    component.destroying_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Handle<Behaviour> hb(b);
        ++b->activationEpoch_;
        Reconcile(*b);
        if (hb && b->created_) GuardedCall(b, "OnDestroy", [&] { b->OnDestroy(); });
    }
    Component* c = self.Get();
    if (!c) return;
    auto& list = c->gameObject().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void EngineContext::RunDeferredDestruction() {
    // Destroy steps may queue more destruction; a few rounds settle it, the rest waits a frame.
    for (int round = 0; round < 8 && !destroyQueue_.empty(); ++round) {
        destroyScratch_.swap(destroyQueue_);
        for (ObjectId id : destroyScratch_) {
            Object* target = ObjectRegistry::Resolve(id);
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                if (!component->destroying_) DestroyComponentNow(*component);
            }
        }
        destroyScratch_.clear();
    }
}

void EngineContext::AttachObject(std::unique_ptr<GameObject> object, Transform* parent, bool /*worldPositionStays*/) {
    GameObject& ref = *object;
    ref.transform_->parent_ = parent;
    ref.transform_->MarkChanged();
    if (parent) {
        ref.inScene_ = false;
        parent->children_.push_back(std::move(object));
    } else {
        ref.inScene_ = true;
        scene_.roots_.push_back(std::move(object));
    }
}

std::unique_ptr<GameObject> EngineContext::DetachObject(GameObject& object) {
    Transform* parent = object.transform_->parent_;
    auto& list = parent ? parent->children_ : scene_.roots_;
    // From the back: teardown and pools detach the newest objects most.
    auto rit = std::find_if(list.rbegin(), list.rend(), [&](const auto& p) { return p.get() == &object; });
    if (rit == list.rend()) return nullptr;
    auto it = std::next(rit).base();
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    object.transform_->parent_ = nullptr;
    object.transform_->MarkChanged();
    object.inScene_ = false;
    return owned;
}

}  // namespace engine
