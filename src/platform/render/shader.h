#pragma once

#include <span>
#include <string_view>

namespace engine {

// A built-in shader, found by the name a material gives. Every shader reads "_BaseColor" and the texture
// "_BaseMap" with its tiling and offset, times the vertex colour.
//   "Lit"             lit by the directional light and the ambient term, receives shadows; opaque.
//   "Unlit"           the colour as it is; opaque.
//   "Sprites/Default" unlit, alpha blended, drawn after the opaque world without writing depth.
//   "Dissolve"        lit; "_Dissolve" from 0 (whole) to 1 (gone) eats the surface away in a noise pattern with a
//                     glowing rim ("_EdgeColor"; "_NoiseScale" is the pattern's size per object unit).
struct Shader {
    enum class Kind { Lit, Unlit, Sprite, Dissolve };
    static constexpr int kCount = 4;

    std::string_view name;
    Kind kind;
    bool lit;
    bool transparent;

    // The shader of that name, or null.
    static const Shader* Find(std::string_view name);
    // The shader drawn when a material names none that exists.
    static const Shader& Fallback();
    static std::span<const Shader> All();
    // Small and dense: 0 .. All().size() - 1.
    int index() const;
};

}  // namespace engine
