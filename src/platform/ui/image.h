#pragma once

#include <memory>

#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"

namespace engine {

// A sprite drawn in the UI rectangle, tinted by the colour. A filled image shows only `fillAmount` (0..1) of
// itself, growing from `fillOrigin` along its fill method: horizontal and vertical from 0 (left or bottom) or 1
// (right or top); radial clockwise around the centre from 0 (bottom), 1 (right), 2 (top) or 3 (left). A sliced
// image keeps its sprite's border unstretched. Without a sprite it is a plain coloured rectangle.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Populate(GraphicMesh& mesh, const Rect& rect) const override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
