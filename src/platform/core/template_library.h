#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A named recipe that builds a fresh object tree on the root it is given (the root is already named
// after the template). Shared assets (materials, clips) are captured by the recipe, not copied.
using TemplateRecipe = std::function<void(GameObject& root)>;

// The templates of one engine context by name.
class TemplateLibrary {
public:
    // Replaces an earlier template of the same name.
    void Register(std::string name, TemplateRecipe recipe);
    bool Has(std::string_view name) const;
    // The recipe, or null when no template has this name.
    const TemplateRecipe* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TemplateRecipe, std::less<>> recipes_;
};

}  // namespace engine
