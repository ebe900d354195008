#include <gtest/gtest.h>

#include <string>

#include "content/ui_demo.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/rect_transform.h"
#include "support/gl_world.h"

using engine::Color;
using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;
using testing_support::GlWorld;
using testing_support::Near;

namespace {

// The UI demo drawn offscreen on a 540 x 960 screen: overlay world units are the screen's pixels.
class UiDemoProbe : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        gl = GlWorld::Open(540, 960, why);
        if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
        demo = BuildUiDemo(gl->context());
        gl->Step(2);
    }

    // The drawn colour at a share (0..1 across, 0..1 up) of a UI rectangle.
    Color At(const engine::RectTransform& rect, Vector2 share) {
        Vector3 c[4];
        rect.GetWorldCorners(c);
        const float x = c[0].x + (c[2].x - c[0].x) * share.x;
        const float y = c[0].y + (c[2].y - c[0].y) * share.y;
        return gl->Colour(static_cast<int>(x), static_cast<int>(y));
    }

    std::unique_ptr<GlWorld> gl;
    UiDemo demo;
};

}  // namespace

TEST_F(UiDemoProbe, TheHalfFilledBarShowsItsFillOnTheLeftAndItsTrackOnTheRight) {
    const engine::RectTransform& fill = *demo.progressFill->rectTransform();
    EXPECT_TRUE(Near(At(fill, {0.25f, 0.5f}), demo.progressFill->color, 0.03f));
    EXPECT_TRUE(Near(At(fill, {0.75f, 0.5f}), demo.progressBack->color, 0.03f));

    demo.progressFill->SetFillAmount(1.0f);
    gl->Step();
    EXPECT_TRUE(Near(At(fill, {0.75f, 0.5f}), demo.progressFill->color, 0.03f));
    // All of the canvas's atlas pictures and texts take a handful of draws.
    EXPECT_LE(gl->renderer().stats().canvasDrawCalls, 2);
}

TEST_F(UiDemoProbe, TheButtonCountsClicksIntoItsLabel) {
    Vector3 c[4];
    demo.button->gameObject().GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    const Vector2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    auto& input = gl->context().Service<engine::Input>();
    for (int i = 0; i < 2; ++i) {
        input.Queue({InputEvent::Type::PointerDown, InputEvent::kMouse, centre});
        gl->Step();
        input.Queue({InputEvent::Type::PointerUp, InputEvent::kMouse, centre});
        gl->Step();
    }
    EXPECT_EQ(demo.clicks->text, "Clicks: 2");
    // A press on the button is the button's, not the joystick's.
    EXPECT_FALSE(demo.joystick->held());
}
