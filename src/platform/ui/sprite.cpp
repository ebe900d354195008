#include "platform/ui/sprite.h"

#include "platform/core/debug.h"
#include "platform/asset/asset_path.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::FromAsset(std::string name, const std::string& path) {
    const std::string file = FindAsset(path);
    std::string error = "there is no assets/" + path;
    std::shared_ptr<Texture> image = file.empty() ? nullptr : Texture::Load(file, error);
    if (!image) {
        Debug::LogError("sprite '" + name + "': " + error + "; it draws as a plain rectangle");
        auto plain = std::make_shared<Sprite>(std::move(name), SpriteShape::Texture);
        plain->texturePath = path;
        return plain;
    }
    image->wrap = TextureWrap::Clamp;
    auto sprite = std::make_shared<Sprite>(std::move(name), SpriteShape::Texture,
                                           Vector2{static_cast<float>(image->width()), static_cast<float>(image->height())});
    sprite->texturePath = path;
    sprite->texture = std::move(image);
    return sprite;
}

}  // namespace engine
