#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class EngineContext;

// A scene object: a name, an own active flag, a layer (0-31), a tag, its transform and its components.
// Made by EngineContext::CreateObject or by instantiating a template; destroyed by EngineContext::Destroy.
class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0 to 31; others are refused with a log line.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the creation and enable steps below at once; deactivation the disable steps.
    void SetActive(bool active);
    // True from the moment Destroy was called on it, or while it goes with an ancestor.
    bool destroying() const { return destroyQueued_ || destroying_; }

    Transform& transform() const { return *transform_; }
    EngineContext& context() const { return *context_; }

    // Adds a component; on an object active in the hierarchy a behaviour's OnCreate and OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        component->Component::kind_ = &kComponentKind<T>;
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component of kind T on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }

    // Components of kind T on this object and its descendants, in hierarchy order (this object first,
    // then depth first in child order). Objects not active in the hierarchy are skipped unless asked for.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (const auto& child : transform_->children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : transform_->children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // This object's component of kind T, or the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Delivers a message by name to the enabled behaviours of this object; answers whether one handled it.
    bool SendMessage(std::string_view message);

private:
    friend class EngineContext;
    friend class Transform;
    friend class Scene;

    // The component as a T, or null. A final class is told by the kind the component recorded of its own class
    // (only that class can be it); other classes need the dynamic cast.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>) {
            if (c->kind_) return c->kind_ == &kComponentKind<T> ? static_cast<T*>(c) : nullptr;
        }
        return dynamic_cast<T*>(c);
    }

    GameObject(EngineContext& context, std::string name);
    void Attach(std::unique_ptr<Component> component);

    EngineContext* context_;  // the context owns the scene that owns this object
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool inScene_ = false;  // attached under the scene (false while a template recipe builds it)
    bool destroying_ = false;
    bool destroyQueued_ = false;
    Transform* transform_;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
