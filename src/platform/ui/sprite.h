#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/math/vector2.h"
#include "platform/render/texture.h"

namespace engine {

// The shapes the UI draws without an image file.
enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Ring, Coin, Hand, Gear, Speaker, PhoneBuzz, Texture };

// A picture for UI images: a shape made in code or an image file under assets/. A shared asset (held through
// std::shared_ptr), drawn by the renderer; its size is the native size in pixels.
class Sprite final : public Object {
public:
    Sprite(std::string name, SpriteShape shape, Vector2 size = {128.0f, 128.0f})
        : name_(std::move(name)), shape_(shape), size_(size) {}

    const std::string& name() const { return name_; }
    SpriteShape shape() const { return shape_; }
    Vector2 size() const { return size_; }
    // The image file of a Texture sprite, relative to assets/.
    std::string texturePath;
    // The image a Texture sprite shows, whole; code-made shapes leave it empty and draw from the UI atlas.
    std::shared_ptr<Texture> texture;

    // A Texture sprite of the image file at `path` under assets/ (its native size the image's). A file that is
    // missing or unreadable gives one log line and a sprite that draws as a plain rectangle.
    static std::shared_ptr<Sprite> FromAsset(std::string name, const std::string& path);

private:
    std::string name_;
    SpriteShape shape_;
    Vector2 size_;
};

}  // namespace engine
