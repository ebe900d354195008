#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/render/texture.h"

namespace engine {

// A shader by name plus the named values it is drawn with: colours ("_BaseColor"), floats ("_Dissolve") and
// textures with their offset and tiling ("_BaseMap"). Materials are shared assets: renderers hold them through
// shared_ptr, so a change made through one renderer is seen by every renderer that uses the material (a
// renderer's InstanceMaterials are copies of its own for changes meant for it alone).
// The renderer reads it when it draws. Setting an existing property never allocates.
class Material final : public Object {
public:
    explicit Material(std::string shaderName = "Lit", std::string name = {});

    const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // A new material with this one's shader and every property (images shared), named "<name> (Instance)".
    std::shared_ptr<Material> Clone() const;

    // Colours read white and floats 0 until set.
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    bool HasFloat(std::string_view property) const;

    // Texture placement per texture name; offset (0, 0) and tiling (1, 1) until set.
    void SetTextureOffset(std::string_view texture, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view texture) const;
    void SetTextureScale(std::string_view texture, const Vector2& tiling);
    Vector2 GetTextureScale(std::string_view texture) const;
    // The image of a texture slot; null until set (the renderer then draws white).
    void SetTexture(std::string_view texture, std::shared_ptr<Texture> image);
    const std::shared_ptr<Texture>& GetTexture(std::string_view texture) const;

private:
    struct TexturePlacement {
        Vector2 offset = Vector2::zero;
        Vector2 tiling = Vector2::one;
        std::shared_ptr<Texture> image;
    };
    template <class V>
    using Table = std::vector<std::pair<std::string, V>>;

    template <class V>
    static const V* Find(const Table<V>& table, std::string_view key);
    template <class V>
    static V& FindOrAdd(Table<V>& table, std::string_view key, const V& initial);

    std::string shaderName_;
    std::string name_;
    Table<Color> colors_;
    Table<float> floats_;
    Table<TexturePlacement> textures_;
};

}  // namespace engine
