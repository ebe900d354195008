/*
 * Builds small canvases, steps a frame and checks the triangles, colours, texture coordinates,
 * draws and layers that the canvas geometry service then holds. Expected pixels are worked out by
 * hand from canvas units, which are half a pixel each on the fixture's screen. A step refills the
 * same geometry object, so a reference taken after one frame shows the content of the next;
 * several tests rely on this. Vertices copied out of it stay as they were and have to be read
 * again after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/canvas_geometry.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_atlas.h"
#include "ui_fixture.h"

using engine::CanvasGeometry;
using engine::Image;
using engine::MeshVertex;
using engine::Vector2;
using engine::Vector3;

namespace {

// The canvas geometry of one frame, read as triangles.
struct Drawn {
    explicit Drawn(const CanvasGeometry& g) : geometry(g) {}
    const CanvasGeometry& geometry;

    std::size_t triangles() const { return geometry.indices().size() / 3; }
    // Goes through the index list, so triangles may share a stored vertex; k runs from 0 to 2.
    const MeshVertex& Corner(std::size_t triangle, int k) const {
        return geometry.vertices()[geometry.indices()[triangle * 3 + static_cast<std::size_t>(k)]];
    }
    // Screen area covered by all triangles (they never overlap for one graphic).
    float Area() const {
        float sum = 0.0f;
        for (std::size_t t = 0; t < triangles(); ++t) {
            const Vector3 a = Corner(t, 0).position, b = Corner(t, 1).position, c = Corner(t, 2).position;
            // Half the cross product of two edges, made positive so that the winding does not
            // matter. The corners (0, 0), (100, 0), (100, 50) give |100 * 50 - 0 * 100| / 2 =
            // 2500, and the two halves of a 100 x 50 quad add up to 5000.
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        }
        return sum;
    }
    Vector2 Min() const {
        // Starts far beyond the screen so that the first vertex replaces it; with no vertices this
        // start value itself comes back.
        Vector2 m{1e9f, 1e9f};
        for (const auto& v : geometry.vertices()) m = {std::min(m.x, v.position.x), std::min(m.y, v.position.y)};
        return m;
    }
    Vector2 Max() const {
        Vector2 m{-1e9f, -1e9f};
        for (const auto& v : geometry.vertices()) m = {std::max(m.x, v.position.x), std::max(m.y, v.position.y)};
        return m;
    }
};

}  // namespace

// On a 540 x 960 screen the overlay canvas has half a pixel per canvas unit; a 200 x 100 image at the centre
// covers 100 x 50 pixels around (270, 480).
TEST(CanvasDraw, AnOverlayImageIsAQuadInScreenPixelsWithItsColour) {
    UiFixture f;
    Image& image = f.Widget("Panel", {0.5f, 0.5f}, {200, 100}, {0, 0});
    image.color = {1.0f, 0.5f, 0.25f, 1.0f};
    f.world.Step();
    const Drawn d(f.world.context().Service<CanvasGeometry>());
    ASSERT_EQ(d.triangles(), 2u);
    EXPECT_EQ(d.Min(), Vector2(220, 455));
    EXPECT_EQ(d.Max(), Vector2(320, 505));
    EXPECT_EQ(d.geometry.vertices()[0].color, image.color);
    ASSERT_EQ(d.geometry.layers().size(), 1u);
    EXPECT_EQ(d.geometry.layers()[0].space, engine::CanvasSpace::Screen);

    image.SetDrawTint({0.5f, 0.5f, 0.5f, 1.0f});  // a pressed button's tint is drawn over the colour
    f.world.Step();
    // Tint and colour multiply channel by channel: 1 * 0.5, 0.5 * 0.5, 0.25 * 0.5, and alpha 1 *
    // 1. The Drawn from the first frame sees the new one through its reference.
    EXPECT_EQ(d.geometry.vertices()[0].color, (engine::Color{0.5f, 0.25f, 0.125f, 1.0f}));
}

TEST(CanvasDraw, FilledImagesCoverTheirAmountFromTheirOrigin) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 min, max;  // of the covered pixels; the full image spans (220, 455) to (320, 505)
    };
    using M = Image::FillMethod;
    // For the straight fills origin 0 is the left or bottom edge and 1 the opposite one. A quarter
    // of 100 pixels from the left ends at 220 + 25 = 245; from the right it begins at 320 - 25 =
    // 295.
    const Case cases[] = {
        {M::Horizontal, 0, 0.25f, {220, 455}, {245, 505}},
        {M::Horizontal, 1, 0.25f, {295, 455}, {320, 505}},
        {M::Vertical, 0, 0.5f, {220, 455}, {320, 480}},
        {M::Vertical, 1, 0.5f, {220, 480}, {320, 505}},
        {M::Radial360, 2, 0.25f, {270, 480}, {320, 505}},  // clockwise from the top: the top-right quarter
        {M::Radial360, 0, 0.5f, {220, 455}, {270, 505}},   // clockwise from the bottom: the left half
        {M::Radial360, 1, 0.625f, {220, 455}, {320, 505}},
    };
    for (const Case& c : cases) {
        UiFixture f;
        Image& image = f.Widget("Bar", {0.5f, 0.5f}, {200, 100}, {0, 0});
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        f.world.Step();
        const Drawn d(f.world.context().Service<CanvasGeometry>());
        const auto label = ::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin;
        // The area catches what the bounds cannot: the radial fill of 0.625 reaches all four
        // sides, so its bounds equal the full image's, yet it covers 3125 of the 5000 square
        // pixels.
        EXPECT_NEAR(d.Area(), 100.0f * 50.0f * c.amount, 1.0f) << label;
        EXPECT_NEAR(d.Min().x, c.min.x, 1e-3f) << label;
        EXPECT_NEAR(d.Min().y, c.min.y, 1e-3f) << label;
        EXPECT_NEAR(d.Max().x, c.max.x, 1e-3f) << label;
        EXPECT_NEAR(d.Max().y, c.max.y, 1e-3f) << label;
    }
    // Nothing at all for an empty bar.
    UiFixture f;
    Image& empty = f.Widget("Bar", {0.5f, 0.5f}, {200, 100}, {0, 0});
    empty.type = Image::Type::Filled;
    empty.SetFillAmount(0.0f);
    f.world.Step();
    EXPECT_TRUE(f.world.context().Service<CanvasGeometry>().indices().empty());
}

// A horizontal fill shows the matching part of the picture, not a squeezed whole.
TEST(CanvasDraw, AFilledImageCutsItsTextureWithItsRectangle) {
    UiFixture f;
    Image& image = f.Widget("Bar", {0.5f, 0.5f}, {200, 100}, {0, 0});
    image.sprite = std::make_shared<engine::Sprite>("Picture", engine::SpriteShape::Texture);
    image.sprite->texture = engine::Texture::Checker(8, 2, engine::Color::white, engine::Color::black);
    image.type = Image::Type::Filled;
    image.SetFillAmount(0.5f);
    f.world.Step();
    float maxU = 0.0f;
    // Across the whole picture u runs from 0 to 1, so a cut at half the width ends at 0.5, while a
    // squeezed picture would still reach 1.
    for (const auto& v : f.world.context().Service<CanvasGeometry>().vertices()) maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST(CanvasDraw, ASlicedImageKeepsItsBorderAndSharesItWhenTooSmall) {
    const engine::AtlasRegion& panel = engine::UiAtlas::Shared().Shape(engine::SpriteShape::RoundedRectangle);
    // The positions expected below are multiples of the border, so without one there would be
    // nothing to measure.
    if (panel.border.x <= 0.0f) GTEST_SKIP() << "the rounded rectangle has no border here";
    UiFixture f;
    // The sprite gets the atlas region's own size, so the region's border can be compared in
    // canvas units without a further ratio.
    auto sprite = std::make_shared<engine::Sprite>("Panel", engine::SpriteShape::RoundedRectangle, panel.size);
    Image& wide = f.Widget("Wide", {0.5f, 0.5f}, {800, 200}, {0, 0});
    wide.sprite = sprite;
    wide.type = Image::Type::Sliced;
    f.world.Step();
    const CanvasGeometry& g = f.world.context().Service<CanvasGeometry>();
    // Three columns by three rows, each piece two triangles of three indices: 54 in all.
    ASSERT_EQ(g.indices().size(), 9u * 6u);
    // The bottom-left corner piece keeps the border's size in canvas units (half that in pixels here).
    const Vector3 a = g.vertices()[0].position, c = g.vertices()[2].position;
    // Vertices 0 and 2 are opposite corners of the first piece, so their difference is its width
    // and height.
    EXPECT_NEAR(c.x - a.x, panel.border.x * 0.5f, 1e-3f);
    EXPECT_NEAR(c.y - a.y, panel.border.y * 0.5f, 1e-3f);

    // Smaller than its two borders: the corners share the width and the middle column is empty.
    wide.rectTransform()->SetSizeDelta({panel.border.x, 200});
    f.world.Step();
    // The width now equals one border where two are needed, so each corner gets half. With a
    // border of 24 units that would be 12 units, or 6 pixels: a quarter of the border's number.
    EXPECT_NEAR(g.vertices()[2].position.x - g.vertices()[0].position.x, panel.border.x * 0.25f, 1e-3f);
    // The empty middle column may be left out or kept as flat pieces; both pass.
    EXPECT_LE(g.indices().size(), 9u * 6u);
}

TEST(CanvasDraw, PreserveAspectFitsTheSpriteInsideItsRectangle) {
    UiFixture f;
    Image& icon = f.Widget("Icon", {0.5f, 0.5f}, {400, 100}, {0, 0});
    icon.sprite = std::make_shared<engine::Sprite>("Coin", engine::SpriteShape::Coin, Vector2{128, 128});
    icon.preserveAspect = true;
    f.world.Step();
    const Drawn d(f.world.context().Service<CanvasGeometry>());
    // A square sprite in 400 x 100 units is limited by the height: 100 x 100 units, or 50 x 50
    // pixels around (270, 480), which gives x from 245 to 295.
    EXPECT_EQ(d.Min(), Vector2(245, 455));
    EXPECT_EQ(d.Max(), Vector2(295, 505));
}

TEST(CanvasDraw, AtlasGraphicsShareOneDrawAndOnlyVisibleOnesAreDrawn) {
    UiFixture f;
    for (auto shape : {engine::SpriteShape::Circle, engine::SpriteShape::Ring, engine::SpriteShape::Gear}) {
        Image& image = f.Widget("Icon", {0.5f, 0.5f}, {100, 100}, {0, 0});
        image.sprite = std::make_shared<engine::Sprite>("Icon", shape);
    }
    f.Widget("Plain", {0.5f, 0.5f}, {100, 100}, {0, 0});
    // Three separate reasons to draw nothing: an inactive object, a disabled component and a fully
    // transparent colour. Were they drawn, seven quads would give 42 indices instead of 24.
    f.Widget("Hidden", {0.5f, 0.5f}, {100, 100}, {0, 0}).gameObject().SetActive(false);
    f.Widget("Disabled", {0.5f, 0.5f}, {100, 100}, {0, 0}).SetEnabled(false);
    f.Widget("Clear", {0.5f, 0.5f}, {100, 100}, {0, 0}).color = engine::Color::clear;
    f.world.Step();
    const CanvasGeometry& g = f.world.context().Service<CanvasGeometry>();
    EXPECT_EQ(g.indices().size(), 4u * 6u);
    ASSERT_EQ(g.draws().size(), 1u);
    // The single draw spans the plain image as well, so that one also takes its pixels from the
    // atlas texture.
    EXPECT_EQ(g.draws()[0].texture, engine::UiAtlas::Shared().texture().get());

    // A picture of its own splits the run: atlas, picture, atlas.
    Image& photo = f.Widget("Photo", {0.5f, 0.5f}, {100, 100}, {0, 0});
    photo.sprite = std::make_shared<engine::Sprite>("Photo", engine::SpriteShape::Texture);
    photo.sprite->texture = engine::Texture::White();
    f.Widget("After", {0.5f, 0.5f}, {100, 100}, {0, 0});
    f.world.Step();
    // Graphics that overlap must keep their order, so the last image cannot join the first atlas
    // draw across the photo, although both use the same texture.
    EXPECT_EQ(g.draws().size(), 3u);
}

TEST(CanvasDraw, EachCanvasIsALayerInDrawingOrderWithItsSpace) {
    UiFixture f;
    f.Widget("OverlayImage", {0.5f, 0.5f}, {10, 10}, {0, 0});
    engine::GameObject& eye = f.world.Create("Camera");
    auto& camera = eye.AddComponent<engine::Camera>();
    engine::GameObject& cameraCanvasObject = f.world.Create("CameraCanvas");
    auto& cameraCanvas = cameraCanvasObject.AddComponent<engine::Canvas>(engine::CanvasRenderMode::ScreenSpaceCamera);
    cameraCanvas.worldCamera = &camera;
    f.Widget("CameraImage", {0.5f, 0.5f}, {10, 10}, {0, 0}, &cameraCanvasObject);
    engine::GameObject& worldObject = f.world.Create("WorldCanvas");
    // Set on the canvas object and expected again on its geometry layer, where cameras can be
    // matched against it.
    worldObject.SetLayer(5);
    worldObject.AddComponent<engine::Canvas>(engine::CanvasRenderMode::WorldSpace);
    f.Widget("WorldImage", {0.5f, 0.5f}, {10, 10}, {0, 0}, &worldObject);
    f.world.Step();
    const auto& layers = f.world.context().Service<CanvasGeometry>().layers();
    ASSERT_EQ(layers.size(), 3u);
    // Camera and world canvases first, the overlay last (on top).
    EXPECT_EQ(layers[0].space, engine::CanvasSpace::Camera);
    // The fixture's overlay canvas was created before these two, so its last place comes from its
    // render mode and not from the order of creation.
    EXPECT_EQ(layers[0].camera.Get(), &camera);
    EXPECT_EQ(layers[1].space, engine::CanvasSpace::World);
    EXPECT_EQ(layers[1].layer, 5);
    EXPECT_EQ(layers[2].space, engine::CanvasSpace::Screen);
    // A draw does not reach across canvases: three images that could share the atlas texture still
    // make one draw in each layer.
    for (const auto& layer : layers) EXPECT_EQ(layer.drawCount, 1u);
}
