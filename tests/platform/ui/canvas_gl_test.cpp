/*
 * Renders canvases through OpenGL at 200 x 200 pixels and reads colours back, to check which
 * camera shows which canvas and what covers what. The helpers make cameras that fill part of the
 * picture and canvases filled with one colour, so one pixel in the middle of each half tells what
 * lies on top there. The test builds its scene up in stages, and each stage needs a step before
 * its pixels are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/gl_world.h"

using engine::Camera;
using engine::Color;
using engine::GameObject;
using testing_support::GlWorld;
using testing_support::Near;

namespace {

class CanvasDrawn : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        gl = GlWorld::Open(200, 200, why);
        // Skipping in SetUp keeps the test body from running, so the body can use gl without a
        // null check.
        if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
    }

    Camera& Eye(const Color& background, float depth, float x, float width) {
        GameObject& o = gl->world().Create("Eye");
        auto& camera = o.AddComponent<Camera>();
        camera.SetBackgroundColor(background);
        camera.SetDepth(depth);
        // The viewport is given in fractions of the picture: x 0.5 with width 0.5 covers pixels
        // 100 to 200 across.
        camera.SetViewportRect(x, 0.0f, width, 1.0f);
        return camera;
    }

    // A canvas in `mode` covered by one image of `color`.
    engine::Canvas& Covered(engine::CanvasRenderMode mode, const Color& color, int layer = 0) {
        GameObject& o = gl->world().Create("Canvas");
        o.SetLayer(layer);
        auto& canvas = o.AddComponent<engine::Canvas>(mode);
        GameObject& cover = gl->world().Create("Cover", o);
        auto& rect = cover.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        cover.AddComponent<engine::Image>().color = color;
        return canvas;
    }

    std::unique_ptr<GlWorld> gl;
};

}  // namespace

// Left half: camera A with its camera canvas; right half: camera B. Neither sees layer 5 at first, where a
// world canvas fills the view far ahead.
TEST_F(CanvasDrawn, CanvasesShowInTheCamerasTheyBelongToAndAnOverlayCoversEverything) {
    Camera& a = Eye(Color::black, 0.0f, 0.0f, 0.5f);
    Camera& b = Eye(Color::blue, 1.0f, 0.5f, 0.5f);
    // Clears bit 5 and leaves the other layers visible.
    a.SetCullingMask(~(1u << 5));
    b.SetCullingMask(~(1u << 5));
    // This canvas stays on layer 0, which both masks include; its worldCamera alone keeps it out
    // of B's half, as the blue pixel checks.
    Covered(engine::CanvasRenderMode::ScreenSpaceCamera, Color::red).worldCamera = &a;
    engine::Canvas& world = Covered(engine::CanvasRenderMode::WorldSpace, Color::green, 5);
    world.transform().SetPosition({0, 0, 500});
    world.gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({5000, 5000});
    gl->Step();
    EXPECT_TRUE(Near(gl->Colour(50, 100), Color::red, 0.02f)) << gl->Colour(50, 100).ToString();
    EXPECT_TRUE(Near(gl->Colour(150, 100), Color::blue, 0.02f)) << gl->Colour(150, 100).ToString();

    // B now sees the layer; A's own canvas stays in front of the world canvas behind it.
    b.SetCullingMask(~0u);
    // With A seeing the world canvas too, red and green compete in the left half, so red there is
    // a result of depth and no longer of the mask.
    a.SetCullingMask(~0u);
    gl->Step();
    EXPECT_TRUE(Near(gl->Colour(150, 100), Color::green, 0.02f)) << gl->Colour(150, 100).ToString();
    EXPECT_TRUE(Near(gl->Colour(50, 100), Color::red, 0.02f)) << "depth tested: the nearer canvas wins";

    engine::Canvas& overlay = Covered(engine::CanvasRenderMode::ScreenSpaceOverlay, {1, 1, 1, 0.5f});
    gl->Step();
    // Half-opaque white adds 0.5 to half of what lies below: green (0, 1, 0) becomes (0.5, 1,
    // 0.5), and red becomes (1, 0.5, 0.5).
    EXPECT_TRUE(Near(gl->Colour(150, 100), {0.5f, 1.0f, 0.5f, 1.0f}, 0.03f)) << "the overlay blends over camera B";
    EXPECT_TRUE(Near(gl->Colour(50, 100), {1.0f, 0.5f, 0.5f, 1.0f}, 0.03f));
    (void)overlay;
}
