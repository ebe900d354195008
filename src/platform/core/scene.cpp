/*
 * Looks up an active object by name, depth first, testing each parent before its children.
 */
#include "platform/core/scene.h"

namespace engine {

namespace {

GameObject* FindActive(GameObject& object, std::string_view name) {
    // An inactive object ends the search of its whole subtree, so an active-looking child below it
    // is not found.
    if (!object.activeInHierarchy()) return nullptr;
    if (object.name() == name) return &object;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindActive(t.GetChild(i).gameObject(), name)) return found;
    return nullptr;
}

}  // namespace

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& root : roots_)
        if (GameObject* found = FindActive(*root, name)) return found;
    return nullptr;
}

}  // namespace engine
