/*
 * Keeps a material's properties in vectors of name and value pairs, searched from the front by
 * exact name. Setters go through FindOrAdd, which appends a missing entry; getters go through
 * Find, which leaves the table as it is, and fall back to a default. The offset, tiling and image
 * of one texture name share a single entry.
 */
#include "platform/render/material.h"

namespace engine {

Material::Material(std::string shaderName, std::string name)
    : shaderName_(std::move(shaderName)), name_(std::move(name)) {}

std::shared_ptr<Material> Material::Clone() const {
    // The tables are copied by value, so later sets on the copy leave this material alone. Cloning
    // a clone adds the suffix a second time.
    auto copy = std::make_shared<Material>(shaderName_, name_ + " (Instance)");
    copy->colors_ = colors_;
    copy->floats_ = floats_;
    copy->textures_ = textures_;
    return copy;
}

template <class V>
const V* Material::Find(const Table<V>& table, std::string_view key) {
    for (const auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}

template <class V>
V& Material::FindOrAdd(Table<V>& table, std::string_view key, const V& initial) {
    for (auto& [k, v] : table)
        if (k == key) return v;
    // Appending can move the whole table, so pointers and references taken from it earlier must
    // not be kept across a set.
    return table.emplace_back(std::string(key), initial).second;
}

void Material::SetColor(std::string_view property, const Color& value) { FindOrAdd(colors_, property, value) = value; }

Color Material::GetColor(std::string_view property) const {
    const Color* c = Find(colors_, property);
    return c ? *c : Color::white;
}

bool Material::HasColor(std::string_view property) const { return Find(colors_, property) != nullptr; }

void Material::SetFloat(std::string_view property, float value) { FindOrAdd(floats_, property, value) = value; }

float Material::GetFloat(std::string_view property) const {
    const float* f = Find(floats_, property);
    return f ? *f : 0.0f;
}

bool Material::HasFloat(std::string_view property) const { return Find(floats_, property) != nullptr; }

void Material::SetTextureOffset(std::string_view texture, const Vector2& offset) {
    // A new entry starts from the defaults, so setting the offset alone leaves tiling at one and
    // the image null.
    FindOrAdd(textures_, texture, TexturePlacement{}).offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view texture) const {
    const TexturePlacement* t = Find(textures_, texture);
    return t ? t->offset : Vector2::zero;
}

void Material::SetTextureScale(std::string_view texture, const Vector2& tiling) {
    FindOrAdd(textures_, texture, TexturePlacement{}).tiling = tiling;
}

Vector2 Material::GetTextureScale(std::string_view texture) const {
    const TexturePlacement* t = Find(textures_, texture);
    return t ? t->tiling : Vector2::one;
}

void Material::SetTexture(std::string_view texture, std::shared_ptr<Texture> image) {
    FindOrAdd(textures_, texture, TexturePlacement{}).image = std::move(image);
}

const std::shared_ptr<Texture>& Material::GetTexture(std::string_view texture) const {
    // The result is a reference, so an unset slot needs an empty pointer that outlives the call.
    static const std::shared_ptr<Texture> none;
    const TexturePlacement* t = Find(textures_, texture);
    return t ? t->image : none;
}

}  // namespace engine
