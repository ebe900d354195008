/*
 * Turns screen insets into anchor fractions for a UI rectangle. At the top and bottom the larger
 * of the reported inset and the tall-screen band wins; the sides use the reported inset alone.
 */
#include "ui/safe_area.h"

#include <algorithm>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/rect_transform.h"

void SafeArea::Fit() {
    engine::RectTransform* rect = gameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Screen& screen = context().Service<engine::Screen>();
    const float w = static_cast<float>(screen.width());
    const float h = static_cast<float>(screen.height());
    const bool tall = h > w * kTallAspect;
    // A 1000 by 2000 screen is tall, as 2000 > 1900: its bands are 80 pixels at the top and 50 at
    // the bottom.
    const float t = std::max(top, tall ? h * kTallTop : 0.0f);
    const float b = std::max(bottom, tall ? h * kTallBottom : 0.0f);
    // The cap of 0.45 keeps opposite edges from meeting: at least a tenth of the screen is left.
    auto fraction = [](float inset, float size) { return std::clamp(inset / size, 0.0f, 0.45f); };
    const engine::Vector2 min{fraction(left, w), fraction(b, h)};
    const engine::Vector2 max{1.0f - fraction(right, w), 1.0f - fraction(t, h)};
    if (rect->anchorMin() != min || rect->anchorMax() != max || rect->sizeDelta() != engine::Vector2{}) {
        rect->SetAnchors(min, max);
        rect->SetSizeDelta({});
        rect->SetAnchoredPosition({});
    }
}
