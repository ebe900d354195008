#include "content/arrow_template.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/name_code.h"
#include "platform/core/game_object.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "ui/ui_arrow.h"

namespace {

constexpr int kTexture = 128;
constexpr float kArrowSize = 110.0f;  // canvas units of the reference 1080 x 1920 screen

// Signed distance (pixels, negative inside) to the arrow: a shaft from the top and a wide head at the bottom.
float ArrowDistance(float x, float y) {
    const float cx = kTexture * 0.5f;
    const float dx = std::fabs(x - cx);
    // The head: a triangle with its tip at y = 8 and its base at y = 70, 100 px wide.
    const float tipY = 8.0f;
    const float baseY = 70.0f;
    const float halfBase = 50.0f;
    const float along = (y - tipY) / (baseY - tipY);  // 0 at the tip, 1 at the base
    float head = 1e9f;
    if (along >= 0.0f && along <= 1.0f) head = dx - halfBase * along;
    head = std::fmax(head, y - baseY);
    head = std::fmax(head, tipY - y);
    // The shaft: 36 px wide from the base up to y = 118.
    const float shaft = std::fmax(dx - 18.0f, std::fmax(baseY - 4.0f - y, y - 118.0f));
    return std::fmin(head, shaft);
}

// White arrow over a dark outline, soft-edged, on clear; rows run from the bottom, so the tip is at the bottom.
std::shared_ptr<engine::Texture> ArrowTexture() {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kTexture * kTexture * 4));
    for (int row = 0; row < kTexture; ++row) {
        for (int col = 0; col < kTexture; ++col) {
            const float d = ArrowDistance(static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f);
            const float fill = std::fmin(1.0f, std::fmax(0.0f, 0.5f - d));          // the arrow itself
            const float edge = std::fmin(1.0f, std::fmax(0.0f, 0.5f - (d - 6.0f)));  // 6 px of outline
            const float shade = fill + (1.0f - fill) * 0.15f;
            std::uint8_t* p = &rgba[static_cast<std::size_t>((row * kTexture + col) * 4)];
            const auto c = static_cast<std::uint8_t>(255.0f * shade);
            p[0] = c;
            p[1] = c;
            p[2] = c;
            p[3] = static_cast<std::uint8_t>(255.0f * edge);
        }
    }
    return std::make_shared<engine::Texture>(kTexture, kTexture, std::move(rgba), "Arrow");
}

}  // namespace

void RegisterArrowTemplate(engine::EngineContext& context) {
    auto sprite = std::make_shared<engine::Sprite>("Arrow", engine::SpriteShape::Texture,
                                                   engine::Vector2{kTexture, kTexture});
    sprite->texture = ArrowTexture();
    context.templates().Register(std::string(NameCode::PoolUIArrow), [sprite](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {kArrowSize, kArrowSize}, {0.0f, 0.0f});
        auto& image = root.AddComponent<engine::Image>();
        image.sprite = sprite;
        image.color = {1.0f, 0.45f, 0.12f, 1.0f};
        image.raycastTarget = false;
        root.AddComponent<UIArrow>();
    });
}

Pool ArrowPool() { return Pool(std::string(NameCode::PoolUIArrow), 4, PoolType::ScreenUI, true); }
