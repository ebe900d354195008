/*
 * Builds texture sprites from image files: the path is resolved, the bytes are read and decoded to
 * RGBA, and the texture is handed to the sprite. A failure at any step ends in one log line and a
 * sprite without a texture, so FromAsset never returns null.
 */
#include "platform/ui/sprite.h"

#include "platform/asset/asset_path.h"
#include "platform/asset/asset_reader.h"
#include "platform/core/debug.h"
#include "platform/render/png_file.h"

namespace engine {

namespace {

// 64 MiB, the limit passed to the reader for the file's bytes, not for the decoded pixels.
constexpr std::size_t kLargestImageFile = 64u << 20;

// The image file at `file`, read through the asset reader, as a texture; null with the reason in `error`.
std::shared_ptr<Texture> LoadImage(const std::string& file, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!AssetReader::ReadBytes(file, bytes, error, kLargestImageFile)) return nullptr;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!PngFile::Decode(bytes, file, width, height, rgba, error)) return nullptr;
    return std::make_shared<Texture>(width, height, std::move(rgba), file);
}

}  // namespace

std::shared_ptr<Sprite> Sprite::FromAsset(std::string name, const std::string& path) {
    const std::string file = FindAsset(path);
    // Set beforehand for an empty lookup result, where LoadImage is not called.
    std::string error = "there is no assets/" + path;
    std::shared_ptr<Texture> image = file.empty() ? nullptr : LoadImage(file, error);
    if (!image) {
        Debug::LogError("sprite '" + name + "': " + error + "; it draws as a plain rectangle");
        auto plain = std::make_shared<Sprite>(std::move(name), SpriteShape::Texture);
        plain->texturePath = path;
        return plain;
    }
    // Clamping keeps filtering at the edges from blending in pixels of the opposite side.
    image->wrap = TextureWrap::Clamp;
    auto sprite = std::make_shared<Sprite>(std::move(name), SpriteShape::Texture,
                                           Vector2{static_cast<float>(image->width()), static_cast<float>(image->height())});
    sprite->texturePath = path;
    sprite->texture = std::move(image);
    return sprite;
}

}  // namespace engine
