#pragma once

#include <string_view>
#include <vector>

#include "framework/base_behaviour.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

// The base of every panel: collects the panel's images and texts on creation, shows and hides the panel, and
// scales or recolours all of its images and texts at once, one element name left out. Each panel class declares
//   static constexpr std::string_view kClassName = "<its class name>";
// and answers it from ClassName(); the UI manager files panels by it.
class BaseUIManager : public BaseBehaviour {
public:
    virtual std::string_view ClassName() const = 0;

    std::vector<engine::Handle<engine::Image>> imagelist;
    std::vector<engine::Handle<engine::Text>> textlist;
    engine::Handle<engine::RectTransform> rect;
    bool ShowIng = false;

    void Show();
    void Hide();
    virtual void LShow();
    virtual void LHide();
    virtual void Adapt();

    // Scale tweens (default ease, unscaled time) of every image and text not named `except`.
    void UIToScaleTween(const engine::Vector3& scale, float timer, std::string_view except);
    void UIToScale(const engine::Vector3& scale, std::string_view except);
    // Colour tweens (default ease, unscaled time) of every image not named `except`, and of every text.
    void UIToColorTween(const engine::Color& color, float timer, std::string_view except);
    void UIToColor(const engine::Color& color, std::string_view except);

protected:
    // Panels that add creation steps call this first.
    void OnCreate() override;
};
