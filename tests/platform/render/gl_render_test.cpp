/*
 * Renders small scenes in a real OpenGL context and checks pixels read back from the frame. Most
 * tests use a fixture that opens a fresh world, place cameras and shapes with its helpers, run a
 * step to draw, and then sample colours at points computed from the camera. Material or camera
 * changes show up only after another step. The last test does without the fixture and makes its
 * own OpenGL ES context. Where no context can be had, the tests skip instead of failing.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/gl_program.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/screen_capture.h"
#include "platform/render/texture.h"
#include "support/gl_drivers.h"
#include "support/gl_world.h"

using engine::Camera;
using engine::Color;
using engine::Material;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::Vector3;
using testing_support::GlWorld;
using testing_support::Near;

namespace {

// Gives each test its own world and a 270 by 480 target, with helpers for cameras and coloured
// shapes.
class Drawn : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        gl = GlWorld::Open(270, 480, why);
        // A skip in SetUp keeps gtest from running the test body, which is why the bodies use `gl`
        // without checking it.
        if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
    }

    // A camera at `at` looking along +z with a plain background.
    Camera& Eye(const Color& background, const Vector3& at = Vector3::zero, float depth = 0.0f) {
        engine::GameObject& o = gl->world().Create("Camera");
        o.transform().SetPosition(at);
        auto& c = o.AddComponent<Camera>();
        c.SetBackgroundColor(background);
        c.SetDepth(depth);
        return c;
    }

    // Makes a new material for every shape, so a test can change one shape's values without
    // touching another's. The mesh is the common one for its type.
    MeshRenderer& Shape(PrimitiveType type, const Vector3& at, const Vector3& scale, const std::string& shader,
                        const Color& color, int layer = 0) {
        engine::GameObject& o = gl->world().Create("Shape");
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(scale);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = engine::Primitives::Get(type);
        auto m = std::make_shared<Material>(shader);
        m->SetColor("_BaseColor", color);
        r.SetMaterial(m);
        return r;
    }

    int cx() const { return gl->width() / 2; }
    int cy() const { return gl->height() / 2; }

    std::unique_ptr<GlWorld> gl;
};

}  // namespace

TEST_F(Drawn, NothingOutsideACamerasCullingMaskIsDrawn) {
    Camera& eye = Eye(Color::black);
    Shape(PrimitiveType::Quad, {0, 0, 5}, {10, 10, 1}, "Unlit", Color::white, 8);
    eye.SetCullingMask(~(1u << 8));
    gl->Step();
    EXPECT_TRUE(Near(gl->Colour(cx(), cy()), Color::black, 0.01f)) << gl->Colour(cx(), cy()).ToString();
    // The second half backs up the first: a quad that could never be seen would have passed the
    // black check as well.
    eye.SetCullingMask(1u << 8);
    gl->Step();
    EXPECT_TRUE(Near(gl->Colour(cx(), cy()), Color::white, 0.01f)) << "the quad faces the camera and is drawn";
}

// A mirrored object (one negative scale axis) turns its faces over; it still shows its outside, drawn in the
// same frame as an unmirrored copy of its mesh.
TEST_F(Drawn, AMirroredMeshStillShowsItsFront) {
    Camera& eye = Eye(Color::black);
    Shape(PrimitiveType::Quad, {-1.5f, 0, 8}, {2, 2, 1}, "Unlit", Color::white);
    Shape(PrimitiveType::Quad, {1.5f, 0, 8}, {-2, 2, 1}, "Unlit", Color::white);
    gl->Step();
    for (float x : {-1.5f, 1.5f}) {
        // Asks the camera where the centre of each quad lands, so the probe does not depend on the
        // field of view.
        const Vector3 p = eye.WorldToScreenPoint({x, 0, 8});
        const Color c = gl->Colour(static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_TRUE(Near(c, Color::white, 0.01f)) << "x " << x << ": " << c.ToString();
    }
}

TEST_F(Drawn, CamerasDrawInDepthOrderIntoTheirViewportsWithTheirClearFlags) {
    // A culling mask of 0 leaves each camera only its clear to show. Yellow has the lowest depth
    // and is drawn first, so red covers it completely.
    Eye(Color::yellow, Vector3::zero, -1.0f).SetCullingMask(0);
    Eye(Color::red, Vector3::zero, 0.0f).SetCullingMask(0);
    Camera& left = Eye(Color::blue, Vector3::zero, 1.0f);
    left.SetCullingMask(0);
    left.SetViewportRect(0.0f, 0.0f, 0.5f, 1.0f);
    Camera& right = Eye(Color::green, Vector3::zero, 2.0f);
    right.SetCullingMask(0);
    right.SetViewportRect(0.5f, 0.0f, 0.5f, 1.0f);
    // Clears depth but not colour, so the right half must still show red, the last colour drawn
    // there.
    right.SetClearFlags(engine::CameraClearFlags::Depth);
    gl->Step();
    const int quarter = gl->width() / 4;
    EXPECT_TRUE(Near(gl->Colour(quarter, cy()), Color::blue, 0.01f)) << gl->Colour(quarter, cy()).ToString();
    EXPECT_TRUE(Near(gl->Colour(3 * quarter, cy()), Color::red, 0.01f)) << "a depth-only clear keeps the colour";
    // All four count as drawn, although none of them has an object to show.
    EXPECT_EQ(gl->renderer().stats().cameras, 4);

    right.SetClearFlags(engine::CameraClearFlags::SolidColor);
    gl->Step();
    EXPECT_TRUE(Near(gl->Colour(3 * quarter, cy()), Color::green, 0.01f));
}

// A gradient background runs from the bottom colour to the top colour up the camera's own viewport, and only
// shows where nothing was drawn.
TEST_F(Drawn, AGradientBackgroundRunsUpTheViewportBehindTheWorld) {
    Camera& eye = Eye(Color::red);
    eye.SetClearFlags(engine::CameraClearFlags::Gradient);
    eye.SetBackgroundTopColor(Color::blue);
    eye.SetViewportRect(0.0f, 0.0f, 0.5f, 1.0f);
    // Placed a little above the middle, clear of the three rows where the bare gradient is
    // sampled.
    Shape(PrimitiveType::Quad, {0, 1.5f, 8}, {0.5f, 0.5f, 1}, "Unlit", Color::white);
    gl->Step();
    const int x = gl->width() / 4;
    const int h = gl->height();
    EXPECT_TRUE(Near(gl->Colour(x, 1), Color::red, 0.02f)) << gl->Colour(x, 1).ToString();
    EXPECT_TRUE(Near(gl->Colour(x, h - 2), Color::blue, 0.02f)) << gl->Colour(x, h - 2).ToString();
    // Row 120 of 480 is a quarter of the way up, so the mix is 0.75 of the red bottom and 0.25 of
    // the blue top.
    EXPECT_TRUE(Near(gl->Colour(x, h / 4), {0.75f, 0.0f, 0.25f, 1.0f}, 0.03f)) << gl->Colour(x, h / 4).ToString();
    const Vector3 quad = eye.WorldToScreenPoint({0, 1.5f, 8});
    const Color covered = gl->Colour(static_cast<int>(quad.x), static_cast<int>(quad.y));
    EXPECT_TRUE(Near(covered, Color::white, 0.01f)) << "the world stays in front: " << covered.ToString();
    // The camera covers only the left half. A probe at three quarters of the width sees the colour
    // the renderer itself puts down.
    EXPECT_TRUE(Near(gl->Colour(3 * gl->width() / 4, h / 2), gl->renderer().backgroundColor, 0.01f))
        << "outside its viewport the camera draws nothing";
}

TEST_F(Drawn, APointThatMapsToTheScreenCentreIsDrawnThere) {
    Camera& eye = Eye(Color::black, {1, 2, -3});
    eye.transform().SetEulerAngles({20, 30, 0});
    // Takes a point 6 units ahead of the middle of the view, with the camera both moved and
    // turned, so an error in either part would shift it from the centre.
    const Vector3 point = eye.ViewportToWorldPoint({0.5f, 0.5f, 6.0f});
    const Vector3 screen = eye.WorldToScreenPoint(point);
    EXPECT_NEAR(screen.x, static_cast<float>(gl->width()) * 0.5f, 1e-3f);
    EXPECT_NEAR(screen.y, static_cast<float>(gl->height()) * 0.5f, 1e-3f);
    EXPECT_NEAR(screen.z, 6.0f, 1e-4f);
    Shape(PrimitiveType::Sphere, point, Vector3::one * 0.3f, "Unlit", Color::white);
    gl->Step();
    EXPECT_TRUE(Near(gl->Colour(cx(), cy()), Color::white, 0.01f));
    // At distance 6 with a 60 degree field a unit covers about 69 pixels. Sixty pixels is then
    // nearly 0.9 units, well outside a sphere scaled to 0.3.
    EXPECT_TRUE(Near(gl->Colour(cx() + 60, cy()), Color::black, 0.01f));
}

TEST_F(Drawn, ACapturedPngReadsBackWithTheScreensSizeTheRightWayUp) {
    Eye(Color::red).SetCullingMask(0);
    Camera& bottom = Eye(Color::blue, Vector3::zero, 1.0f);
    bottom.SetCullingMask(0);
    // Viewport rectangles start at the bottom, so blue takes the lower half and red stays in the
    // upper one.
    bottom.SetViewportRect(0.0f, 0.0f, 1.0f, 0.5f);
    // The process id in the name keeps test runs at the same time from writing to the same file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dartblink_capture_" + std::to_string(getpid()) + ".png")).string();
    // The capture is requested before the step that draws the frame, and the file is read only
    // after that step.
    EXPECT_TRUE(engine::ScreenCapture::CaptureScreenshot(gl->context(), path));
    gl->Step();
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels fixes the pixel size at 4 bytes, whatever the file holds; the lookup
    // below relies on it.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << "no PNG at " << path;
    EXPECT_EQ(w, gl->width());
    EXPECT_EQ(h, gl->height());
    auto at = [&](int x, int row) {
        // Pixels lie row by row from the top, so the byte offset is (row * w + x) * 4. At width
        // 270, x = 5 in row 5 starts at 1355 * 4 = 5420.
        return png + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + x) * 4;
    };
    EXPECT_EQ(at(5, 5)[0], 255) << "the top of the file is the top of the screen: red";
    EXPECT_EQ(at(5, h - 5)[2], 255) << "its bottom is the blue half";
    // The decoder allocated this buffer, so it goes back through the decoder's own free function.
    stbi_image_free(png);
    std::filesystem::remove(path);
}

TEST_F(Drawn, ACaptureIntoAFolderThatIsNotThereGivesALogLine) {
    Eye(Color::red);
    engine::LogCapture log;
    engine::ScreenCapture::CaptureScreenshot(gl->context(), "/nonexistent-folder/dartblink/x.png");
    // The failure shows up as a log line once the frame has been drawn, so the log is checked
    // after the step.
    gl->Step();
    EXPECT_TRUE(log.Contains("could not write the screen capture '/nonexistent-folder/dartblink/x.png'"));
}

TEST_F(Drawn, DissolveLeavesTheWholeSurfaceAtZeroAndNothingAtOne) {
    Eye(Color::black);
    gl->world().Create("Sun").AddComponent<engine::Light>();  // shines along +z, onto the box's front
    MeshRenderer& box = Shape(PrimitiveType::Box, {0, 0, 4}, Vector3::one * 2.0f, "Dissolve", Color::white);
    // Samples a grid of 17 by 17 points, 8 pixels apart, around the centre. It reaches 64 pixels
    // each way, which stays within the front face of the box.
    auto count = [&] {
        int drawn = 0;
        for (int y = -8; y <= 8; ++y)
            for (int x = -8; x <= 8; ++x)
                if (gl->Colour(cx() + x * 8, cy() + y * 8).r > 0.05f) ++drawn;
        return drawn;
    };
    // Bounds for the number of lit samples out of 17 * 17 = 289. At 0 all must be lit and at 1
    // none; halfway the range of 40 to 250 asks only that some of the surface is gone and some is
    // left.
    struct Case {
        float dissolve;
        int least, most;
    };
    for (const Case c : {Case{0.0f, 289, 289}, Case{0.5f, 40, 250}, Case{1.0f, 0, 0}}) {
        box.material()->SetFloat("_Dissolve", c.dissolve);
        gl->Step();
        const int drawn = count();
        EXPECT_GE(drawn, c.least) << "_Dissolve " << c.dissolve;
        EXPECT_LE(drawn, c.most) << "_Dissolve " << c.dissolve;
    }
}

TEST_F(Drawn, SpritesBlendOverWhatLiesBehindThem) {
    Eye(Color::white);
    Shape(PrimitiveType::Quad, {0, 0, 5}, {10, 10, 1}, "Sprites/Default", {1, 0, 0, 0.5f});
    gl->Step();
    const auto p = gl->Pixel(cx(), cy());
    EXPECT_EQ(p[0], 255);
    // Half of the white behind shows through: 255 * 0.5 is about 128 in green and blue. Red stays
    // at 255 because both layers have it in full.
    EXPECT_NEAR(p[1], 128, 2);
    EXPECT_NEAR(p[2], 128, 2);
}

// A coverage texture reads as white with its one channel as alpha, in every level: the tint shows where it
// covers, blended by how much.
TEST_F(Drawn, ACoverageTextureTintsByItsAlpha) {
    Eye(Color::white);
    MeshRenderer& quad = Shape(PrimitiveType::Quad, {0, 0, 5}, {10, 10, 1}, "Sprites/Default", Color::blue);
    struct Case {
        int size;
        std::uint8_t alpha;
        bool prepared;
    };
    for (const Case c : {Case{2, 255, false}, Case{2, 128, false}, Case{64, 0, true}}) {
        auto coverage = std::make_shared<engine::Texture>(
            c.size, c.size, std::vector<std::uint8_t>(static_cast<std::size_t>(c.size * c.size), c.alpha),
            "Coverage", engine::TextureFormat::Coverage);
        // Covers the path where the smaller levels are made ahead of the upload; the other cases
        // leave them to the upload.
        if (c.prepared) coverage->PrepareMipLevels();
        quad.material()->SetTexture("_BaseMap", coverage);
        gl->Step();
        const auto p = gl->Pixel(cx(), cy());
        // For alpha 128 this gives 127 in red and green. Blue does not change with alpha, since
        // white and the tint both hold 255 of it.
        const int behind = 255 - c.alpha;  // white behind, blue over it by the alpha
        EXPECT_NEAR(p[0], behind, 2) << "alpha " << int(c.alpha);
        EXPECT_NEAR(p[1], behind, 2) << "alpha " << int(c.alpha);
        EXPECT_EQ(p[2], 255) << "alpha " << int(c.alpha);
    }
}

TEST_F(Drawn, TheBaseMapsTilingAndOffsetPlaceItsTexture) {
    Eye(Color::black);
    MeshRenderer& quad = Shape(PrimitiveType::Quad, {0, 0, 8}, {4, 4, 1}, "Unlit", Color::white);
    auto stripes = engine::Texture::Stripes(4, 1, Color::red, Color::blue);  // red on the left half, blue right
    // Point sampling keeps the edge between the stripes sharp; smoothing would mix red and blue
    // near it.
    stripes->filter = engine::TextureFilter::Point;
    quad.material()->SetTexture("_BaseMap", stripes);
    struct Case {
        float offset;
        float tiling;
        Color expected;
    };
    // The probe sits a quarter of the way across the quad (u = 0.25, 0.25 left of the centre's 0.5).
    for (const Case c : {Case{0.0f, 1.0f, Color::red}, Case{0.5f, 1.0f, Color::blue}, Case{0.0f, 2.0f, Color::blue}}) {
        // The texture is read at 0.25 * tiling + offset. The first case reads 0.25 in the red half
        // and the second 0.75 in the blue one. The third reads 0.5, where blue begins: the probe
        // is at x = 83.04, and the centre of pixel 83 lies just to the right of it.
        quad.material()->SetTextureOffset("_BaseMap", {c.offset, 0});
        quad.material()->SetTextureScale("_BaseMap", {c.tiling, 1});
        gl->Step();
        const Vector3 probe = gl->world().context().scene().FindObjectOfType<Camera>()->WorldToScreenPoint({-1, 0, 8});
        const Color seen = gl->Colour(static_cast<int>(probe.x), static_cast<int>(probe.y));
        EXPECT_TRUE(Near(seen, c.expected, 0.02f))
            << "offset " << c.offset << " tiling " << c.tiling << ": " << seen.ToString();
    }
}

// A texture drawn far smaller than its size reads from its smaller levels, whether made at upload or ahead of it:
// a fine checker of black and white averages to grey, and an incomplete chain of levels would read black instead.
// New pixels of another size are drawn from then on.
TEST_F(Drawn, AMinifiedTextureShowsTheMeanOfItsTexels) {
    // Red separates the background from the result: grey and black texels have equal channels, so
    // a missing quad would fail the comparison of green with red.
    Eye(Color::red);
    struct Case {
        int size, cells;
        bool prepared;
    };
    // 48 is not a power of two, so its levels halve unevenly at the end: 48, 24, 12, 6, 3, 1.
    for (const Case c : {Case{64, 64, false}, Case{48, 48, false}, Case{64, 64, true}}) {
        // At distance 100 the quad is only about 17 pixels wide, so 64 texels come to nearly 4 per
        // pixel and the full-size level alone would not do.
        MeshRenderer& quad = Shape(PrimitiveType::Quad, {0, 0, 100}, {4, 4, 1}, "Unlit", Color::white);
        auto checker = engine::Texture::Checker(c.size, c.cells, Color::white, Color::black);
        if (c.prepared) checker->PrepareMipLevels();
        quad.material()->SetTexture("_BaseMap", checker);
        gl->Step();
        Color seen = gl->Colour(cx(), cy());
        EXPECT_NEAR(seen.r, 0.5f, 0.08f) << c.size << " texels: " << seen.ToString();
        EXPECT_NEAR(seen.g, seen.r, 0.02f) << c.size << " texels: " << seen.ToString();

        // Four texels of 4 bytes make the 16 zeros. Levels prepared for the old pixels no longer
        // fit, so they must be dropped along with them.
        checker->SetPixels(2, 2, std::vector<std::uint8_t>(16, 0));  // black, transparent
        EXPECT_TRUE(checker->mipLevels().empty());
        gl->Step();
        seen = gl->Colour(cx(), cy());
        // The texels have zero alpha, but this shader does not blend: the quad reads black and the
        // red background does not show through.
        EXPECT_LT(seen.r, 0.05f) << c.size << " texels, then 2: " << seen.ToString();
        engine::Destroy(quad.gameObject());
        gl->Step();  // gone before the next case's quad takes its place
    }
}

TEST(Shaders, EveryShaderBuildsAsGlslEs300AndTheRendererDrawsWithThem) {
    testing_support::PinGlDrivers();
    // SDL reads this variable when its video part starts, so it has to be set before the call
    // below.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // These attributes apply to windows and contexts created afterwards, so they come before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        EXPECT_FALSE(epoxy_is_desktop_gl());
        for (const engine::Shader& shader : engine::Shader::All()) {
            // Every shader is built once for the colour pass and once for the shadow pass; on
            // failure the test prints the build's error text.
            for (auto pass : {engine::ShaderSource::Pass::Colour, engine::ShaderSource::Pass::Shadow}) {
                engine::GlProgram program;
                std::string error;
                EXPECT_TRUE(program.Build(shader, pass, true, error)) << error;
            }
        }
        {
            // The inner block destroys the world and its renderer while the context still exists,
            // since GL objects can only be released with their context current.
            testing_support::TestWorld world;
            world.context().Service<engine::Screen>().Set(64, 64);
            auto& renderer = world.context().Service<engine::RenderSystem>();
            EXPECT_TRUE(renderer.ready());
            EXPECT_TRUE(renderer.gles());
            world.Create("Camera").AddComponent<Camera>().SetBackgroundColor(Color::black);
            world.Create("Sun").AddComponent<engine::Light>();
            engine::GameObject& box = world.Create("Box");
            box.transform().SetPosition({0, 0, 4});
            auto& r = box.AddComponent<MeshRenderer>();
            r.mesh = engine::Primitives::Get(PrimitiveType::Box);
            world.Step();
            std::vector<std::uint8_t> centre;
            ASSERT_TRUE(renderer.ReadPixels(32, 32, 1, 1, centre));
            // The box has no material set, so this also checks what such a renderer looks like:
            // bright under the light.
            EXPECT_GT(centre[0], 200) << "the white box, lit from the front";
            // One box under one light gives a single draw into the shadow map.
            EXPECT_EQ(renderer.stats().shadowDrawCalls, 1);
        }
        SDL_GL_DeleteContext(context);
    }
    // Copied before the cleanup, because later SDL calls may replace the error text that explains
    // a missing context.
    const std::string why = SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    // Puts the context attributes back to their defaults, so a window opened later in this process
    // does not ask for ES 3.0.
    SDL_GL_ResetAttributes();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The skip returns from the test, so it stands after the cleanup.
    if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << why;
}
