/*
 * Checks where canvases and widgets end up: the canvas scale, anchored rectangles, a canvas placed
 * before a camera, and moves made directly on a transform. Expected values are worked out by hand
 * from a reference of 1080 x 1920 units, so a 540 x 960 screen has half a pixel per unit. Setters
 * on a rectangle show at once, while a new screen size reaches the widgets in the next step, hence
 * the step before their positions are read again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "ui_fixture.h"

using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

TEST(CanvasScaler, ScalesFromTheReferenceResolutionBlendingWidthAndHeight) {
    struct Case {
        int width, height;
        float match, expected;
    };
    // At 1080 x 2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25. Halfway between
    // them is the geometric mean, sqrt(1.25) or about 1.118, not the average 1.125.
    const Case cases[] = {
        {1080, 1920, 0.5f, 1.0f},
        {540, 960, 0.5f, 0.5f},
        {1080, 2400, 0.0f, 1.0f},
        {1080, 2400, 1.0f, 1.25f},
        {1080, 2400, 0.5f, std::sqrt(1.25f)},
    };
    for (const Case& c : cases) {
        UiFixture f;
        f.world.context().Service<engine::Screen>().Set(c.width, c.height);
        f.canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(f.canvas->scaleFactor(), c.expected, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        f.world.Step();
        const engine::Rect r = f.canvasObject->GetComponent<RectTransform>()->rect();
        // Size in units times scale must give the screen back: at 1080 x 2400 matched to the
        // height, the canvas is 864 x 1920 units, and 864 * 1.25 = 1080.
        EXPECT_NEAR(r.width * c.expected, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(r.height * c.expected, static_cast<float>(c.height), 1e-2f);
    }
}

TEST(RectTransform, AnchorsPlaceWidgetsInTheParentRectangle) {
    UiFixture f;
    f.world.Step();
    // Top-right corner widget, 200 x 100 canvas units, 20 units in from both edges.
    engine::Image& corner = f.Widget("Money", {1, 1}, {200, 100}, {-20, -20});
    Vector3 c[4];
    corner.rectTransform()->GetWorldCorners(c);
    // Overlay world units are pixels: the canvas is 1080 x 1920 units on a 540 x 960 screen.
    EXPECT_EQ(c[2], Vector3(540 - 10, 960 - 10, 0));
    // Corner 2 is the top right and corner 0 the bottom left: from (530, 950) the widget reaches
    // 100 pixels left and 50 down, to (430, 900).
    EXPECT_EQ(c[0], Vector3(540 - 110, 960 - 60, 0));

    // A bar stretched across the bottom: anchors (0, 0) to (1, 0), 40 units short of the width, 60 high.
    engine::GameObject& bar = f.world.Create("Bar", *f.canvasObject);
    auto& rect = bar.AddComponent<RectTransform>();
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetSizeDelta({-40, 60});
    rect.SetAnchoredPosition({0, 30});
    EXPECT_FLOAT_EQ(rect.rect().width, 1040.0f);
    // The position is that of the pivot, here the bottom centre: 540 units across and 30 up,
    // halved to pixels.
    EXPECT_EQ(bar.transform().position(), Vector3(270, 15, 0));

    // The canvas grows with the screen; the layout phase moves the corner widget along.
    f.world.context().Service<engine::Screen>().Set(1080, 1920);
    f.world.Step();
    corner.rectTransform()->GetWorldCorners(c);
    EXPECT_EQ(c[2], Vector3(1080 - 20, 1920 - 20, 0));
}

TEST(Canvas, ACameraCanvasFillsTheCameraViewAtItsPlaneDistance) {
    UiFixture f;
    engine::GameObject& camObject = f.world.Create("UICamera");
    camObject.transform().SetPosition({100, 0, 0});
    // Away from the origin and turned to the side, so a canvas placed without regard to the
    // camera's pose would miss the expected screen points.
    camObject.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    auto& camera = camObject.AddComponent<engine::Camera>();
    f.canvas->SetRenderMode(engine::CanvasRenderMode::ScreenSpaceCamera);
    f.canvas->worldCamera = &camera;
    f.canvas->planeDistance = 10;
    f.world.Step();
    engine::Image& centre = f.Widget("Centre", {0.5f, 0.5f}, {10, 10}, {0, 0});
    engine::Image& topRight = f.Widget("TopRight", {1, 1}, {10, 10}, {0, 0});
    const Vector3 s1 = camera.WorldToScreenPoint(centre.transform().position());
    const Vector3 s2 = camera.WorldToScreenPoint(topRight.transform().position());
    EXPECT_NEAR(s1.x, 270, 1e-2f);
    EXPECT_NEAR(s1.y, 480, 1e-2f);
    // The third component is the distance in front of the camera, which has to equal
    // planeDistance.
    EXPECT_NEAR(s1.z, 10, 1e-3f);
    EXPECT_NEAR(s2.x, 540, 1e-2f);
    EXPECT_NEAR(s2.y, 960, 1e-2f);
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    UiFixture f;
    engine::Image& bar = f.Widget("Fill", {0.5f, 0.5f}, {100, 10}, {0, 0});
    for (const auto& [in, out] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}}) {
        bar.SetFillAmount(in);
        EXPECT_EQ(bar.fillAmount(), out);
    }
}

TEST(RectTransform, MovesMadeThroughTheTransformStayAndBecomeTheAnchoredPosition) {
    UiFixture f;
    f.world.Step();
    engine::Image& icon = f.Widget("Icon", {1, 1}, {100, 100}, {-50, -50});
    RectTransform& rect = *icon.rectTransform();
    engine::Transform& t = icon.transform();

    t.SetLocalPosition(t.localPosition() + Vector3(-200, -300, 0));  // a flying icon, a tutorial hand's path
    f.world.Step();
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-250, -350)) << "the layout keeps the move";
    EXPECT_EQ(t.position(), Vector3(540 - 125, 960 - 175, 0));

    t.SetPosition({100, 200, 0});  // world units of an overlay are pixels
    // Pixel (100, 200) is unit (200, 400) from the bottom left; measured from the top-right anchor
    // at (1080, 1920) that is (-880, -1520).
    EXPECT_EQ(rect.anchoredPosition(), Vector2(200 - 1080, 400 - 1920)) << "read back at once";
    rect.SetSizeDelta({80, 80});
    // A setter that placed the icon from an anchored position older than the move would throw it
    // back to where it was.
    EXPECT_EQ(t.position(), Vector3(100, 200, 0)) << "a setter does not undo the move";

    // The parent grows: the widget stays at its anchored place from the top-right corner.
    f.world.context().Service<engine::Screen>().Set(1080, 1920);
    f.world.Step();
    // The screen now has one pixel per unit, so the kept offset leads to 1080 - 880 = 200 and 1920
    // - 1520 = 400.
    EXPECT_EQ(t.position(), Vector3(200, 400, 0));
}
