/*
 * Stores recipes in a map ordered by name, so Names returns them sorted.
 */
#include "platform/core/template_library.h"

namespace engine {

void TemplateLibrary::Register(std::string name, TemplateRecipe recipe) {
    recipes_.insert_or_assign(std::move(name), std::move(recipe));
}

bool TemplateLibrary::Has(std::string_view name) const { return recipes_.find(name) != recipes_.end(); }

// The pointer stays valid while other names are registered; registering the same name again
// replaces the recipe it points to.
const TemplateRecipe* TemplateLibrary::Find(std::string_view name) const {
    auto it = recipes_.find(name);
    return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : recipes_) names.push_back(name);
    return names;
}

}  // namespace engine
