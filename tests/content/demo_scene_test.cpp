#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/demo_scene.h"
#include "platform/render/render_scene.h"
#include "platform/render/render_system.h"
#include "support/gl_world.h"
#include "support/test_world.h"

using engine::Color;
using engine::Vector3;
using testing_support::GlWorld;
using testing_support::Luminance;
using testing_support::Near;

namespace {

// A patch of ground in front of the box that nothing hides or shades.
constexpr Vector3 kOpenGround{-1.5f, 0.0f, -0.3f};

// The demo drawn offscreen with only its still shapes showing, so that every probe sees what it aims at.
class RenderDemoProbe : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        gl = GlWorld::Open(540, 960, why);
        if (!gl) GTEST_SKIP() << "no OpenGL here: " << why;
        demo = BuildRenderDemo(gl->context());
        for (engine::GameObject* moving : {&demo.burst->gameObject(), &demo.conveyor->gameObject(),
                                           &demo.trail->gameObject(), &demo.dissolving->gameObject()})
            moving->SetActive(false);
        gl->Step(2);
    }

    // The drawn colour where a world point lands on the screen.
    Color At(const Vector3& world) {
        const Vector3 v = demo.camera->WorldToViewportPoint(world);
        EXPECT_TRUE(v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f && v.z > 0.0f) << "off screen";
        const Vector3 s = demo.camera->WorldToScreenPoint(world);
        return gl->Colour(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // What the lit shader gives a colour on a surface facing `normal`, with the sun's light let through by
    // `visibility` (1 in full light, 1 - strength in full shadow).
    Color Expected(const Color& base, const Vector3& normal, float visibility) {
        const engine::Light& sun = *demo.sun.Get();
        const float facing = std::max(Vector3::Dot(normal, -sun.direction()), 0.0f);
        const Color light = gl->context().Service<engine::RenderScene>().ambientLight +
                            sun.color * (sun.intensity * facing * visibility);
        return {std::min(base.r * light.r, 1.0f), std::min(base.g * light.g, 1.0f), std::min(base.b * light.b, 1.0f),
                1.0f};
    }

    // Where the sun's ray through `point` meets the ground.
    Vector3 GroundBelowAlongTheLight(const Vector3& point) {
        const Vector3 dir = demo.sun->direction();
        return point + dir * (point.y / -dir.y);
    }

    std::unique_ptr<GlWorld> gl;
    RenderDemo demo;
};

}  // namespace

TEST_F(RenderDemoProbe, TheGroundShowsItsLitColour) {
    const Color base = demo.ground->material()->GetColor("_BaseColor");
    const Color seen = At(kOpenGround);
    EXPECT_TRUE(Near(seen, Expected(base, Vector3::up, 1.0f), 0.03f))
        << "seen " << seen.ToString() << ", expected " << Expected(base, Vector3::up, 1.0f).ToString();
}

TEST_F(RenderDemoProbe, AShapeIsBrighterOnItsLitSide) {
    const Vector3 box = demo.box->transform().position();
    const float half = demo.box->transform().localScale().x * 0.5f;
    const Color top = At(box + Vector3::up * half);      // toward the sun
    const Color side = At(box + Vector3::right * half);  // turned away from it
    EXPECT_GT(Luminance(top), Luminance(side) + 0.2f) << top.ToString() << " vs " << side.ToString();
    const Color base = demo.box->material()->GetColor("_BaseColor");
    EXPECT_TRUE(Near(side, Expected(base, Vector3::right, 1.0f), 0.03f)) << "the ambient light alone";
}

TEST_F(RenderDemoProbe, AShadowIsDarkerThanTheLitGround) {
    const Vector3 box = demo.box->transform().position();
    const Vector3 shadowed =
        GroundBelowAlongTheLight(box + Vector3::up * (demo.box->transform().localScale().y * 0.5f));
    const Color lit = At(kOpenGround);
    const Color shade = At(shadowed);
    EXPECT_LT(Luminance(shade), Luminance(lit) * 0.75f) << shade.ToString() << " vs " << lit.ToString();
    const Color base = demo.ground->material()->GetColor("_BaseColor");
    EXPECT_TRUE(Near(shade, Expected(base, Vector3::up, 1.0f - demo.sun->shadowStrength), 0.04f)) << shade.ToString();
}

TEST_F(RenderDemoProbe, TheParticleBurstShows) {
    std::vector<std::uint8_t> before, after;
    ASSERT_TRUE(gl->renderer().ReadPixels(0, 0, gl->width(), gl->height(), before));
    demo.burst->gameObject().SetActive(true);  // plays on activation: the burst comes out at once
    gl->Step();
    ASSERT_TRUE(gl->renderer().ReadPixels(0, 0, gl->width(), gl->height(), after));
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); i += 4)
        if (std::abs(before[i] - after[i]) + std::abs(before[i + 1] - after[i + 1]) > 24) ++changed;
    EXPECT_GT(changed, 100) << "pixels the particles cover";
    EXPECT_EQ(demo.burst->particleCount(), 40);
}

TEST(RenderDemo, RunsHeadlessWithoutARenderer) {
    testing_support::TestWorld world;
    const RenderDemo demo = BuildRenderDemo(world.context());
    world.StepSeconds(0.5);
    EXPECT_EQ(world.context().FindService<engine::RenderSystem>(), nullptr) << "nothing touches the GPU";
    EXPECT_EQ(demo.burst->particleCount(), 40) << "the first burst is still in the air";
    world.StepSeconds(1.0);
    EXPECT_EQ(demo.burst->particleCount(), 0) << "it has died before the next one";
    EXPECT_GT(demo.trail->points().size(), 5u);
    EXPECT_LT(demo.conveyor->material()->GetTextureOffset("_BaseMap").x, -1.0f) << "the conveyor scrolls";
}
