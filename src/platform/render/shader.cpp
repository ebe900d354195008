/*
 * Holds the fixed table of built-in shaders, looked up by exact name; the pointers and references
 * handed out lead into that table.
 */
#include "platform/render/shader.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<Shader, Shader::kCount> kShaders{{
    {"Lit", Shader::Kind::Lit, true, false},
    {"Unlit", Shader::Kind::Unlit, false, false},
    {"Sprites/Default", Shader::Kind::Sprite, false, true},
    {"Dissolve", Shader::Kind::Dissolve, true, false},
}};

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& s : kShaders)
        if (s.name == name) return &s;
    return nullptr;
}

const Shader& Shader::Fallback() { return kShaders[0]; }

std::span<const Shader> Shader::All() { return kShaders; }

// Valid only for an element of the table itself: a copied Shader has no position in it to measure.
int Shader::index() const { return static_cast<int>(this - kShaders.data()); }

}  // namespace engine
