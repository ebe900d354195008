/*
 * Keeps a game object's component list and its active flag, and hands lifecycle work to the
 * context. The constructor places the transform first, and the destructor relies on that slot to
 * free it last. Attach and SetActive call into EngineContext, which runs the creation, enable and
 * disable steps.
 */
#include "platform/core/game_object.h"

#include <string>

#include "platform/core/debug.h"
#include "platform/core/engine_context.h"

namespace engine {

namespace {

constexpr std::size_t kComponentRoom = 4;

}  // namespace

GameObject::GameObject(EngineContext& context, std::string name) : context_(&context), name_(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    transform->kind_ = &kComponentKind<Transform>;
    transform->owner_ = this;
    transform_ = transform.get();
    // Room for the transform and the few components most objects get, so that adding them does not regrow the list.
    components_.reserve(kComponentRoom);
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go newest first; the transform, which owns the children, goes last.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("layer " + std::to_string(layer) + " for '" + name_ + "' is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    context_->RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.owner_ = this;
    if (destroying_) ref.destroying_ = true;
    components_.push_back(std::move(component));
    // On an inactive object the behaviour just waits in the list; its steps run at a later
    // activation.
    if (auto* b = dynamic_cast<Behaviour*>(&ref); b && activeInHierarchy_) context_->Reconcile(*b);
}

bool GameObject::SendMessage(std::string_view message) {
    EngineContext::ScratchLease lease(*context_);
    // Receivers are gathered as handles first, because a handler may add or destroy components,
    // which would upset a walk over components_.
    std::vector<Handle<Behaviour>>& receivers = lease.list();
    for (const auto& c : components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) receivers.emplace_back(b);
    bool handled = false;
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        Behaviour* b = receivers[i].Get();
        // Message stands left of the ||, so later receivers still get the message after one has
        // handled it.
        if (b && b->isActiveAndEnabled()) handled = BehaviourHooks::Message(*b, message) || handled;
    }
    return handled;
}

}  // namespace engine
