/*
 * Steps small worlds that hold a Conveyor_UV or a TrailRender and reads back what these did to
 * their renderers. The first scrolls the texture offset of its line's material frame by frame; the
 * second gives its trail a material and a colour gradient once. Speeds and colours are set between
 * AddComponent and the first step, in which the components take up their renderer. Without a
 * renderer they log a line and their reference stays empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/debug.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/trail_renderer.h"
#include "props/conveyor_uv.h"
#include "props/trail_render.h"
#include "support/test_world.h"

using engine::Color;
using engine::Vector3;
using testing_support::TestWorld;

TEST(Conveyor_UV, ScrollsOneTextureUnitPerSecondOfRealTimeWhateverTheTimeScale) {
    // At scale 0 game time stands still, so an offset driven by scaled time would stay at 0.
    for (float scale : {1.0f, 0.2f, 0.0f}) {
        SCOPED_TRACE(scale);
        TestWorld world(0.02);
        world.context().time().SetTimeScale(scale);
        engine::GameObject& belt = world.Create("Belt");
        auto& line = belt.AddComponent<engine::LineRenderer>();
        line.SetMaterial(std::make_shared<engine::Material>("Sprites/Default"));
        auto& conveyor = belt.AddComponent<Conveyor_UV>();
        conveyor.speed = 1.0f;
        world.Step();  // the start step takes the material; this frame scrolls too
        EXPECT_EQ(conveyor.mat, line.material());
        // With the step above this makes 50 frames of 0.02 s, one second, so speed 1 gives an
        // offset of -1.
        world.Step(49);
        EXPECT_NEAR(conveyor.offest, -1.0f, 1e-4f);
        EXPECT_NEAR(line.material()->GetTextureOffset("_BaseMap").x, -1.0f, 1e-4f);
        EXPECT_EQ(line.material()->GetTextureOffset("_BaseMap").y, 0.0f);
    }
}

// Each conveyor has to scroll a material of its own: if both wrote to the shared one, they would
// read the same offset instead of -1 and -3.
TEST(Conveyor_UV, BeltsSharingAMaterialScrollEachAtItsOwnSpeed) {
    TestWorld world(0.02);
    auto belt = std::make_shared<engine::Material>("Unlit", "Belt");
    std::vector<Conveyor_UV*> conveyors;
    for (float speed : {1.0f, 3.0f}) {
        engine::GameObject& o = world.Create("Belt");
        o.AddComponent<engine::LineRenderer>().SetMaterial(belt);
        conveyors.push_back(&o.AddComponent<Conveyor_UV>());
        conveyors.back()->speed = speed;
    }
    world.Step(50);
    EXPECT_NEAR(conveyors[0]->mat->GetTextureOffset("_BaseMap").x, -1.0f, 1e-4f);
    EXPECT_NEAR(conveyors[1]->mat->GetTextureOffset("_BaseMap").x, -3.0f, 1e-4f);
    EXPECT_TRUE(belt->GetTextureOffset("_BaseMap").ExactlyEquals(engine::Vector2::zero))
        << "the shared one holds still";
}

TEST(Conveyor_UV, WithoutALineRendererItSaysSoAndDoesNothing) {
    TestWorld world;
    engine::LogCapture log;
    auto& conveyor = world.Create("Belt").AddComponent<Conveyor_UV>();
    conveyor.speed = 2.0f;
    // More than one frame, so that the updates after the failed start are covered as well.
    world.Step(3);
    EXPECT_EQ(conveyor.mat, nullptr);
    EXPECT_TRUE(log.Contains("Conveyor_UV on 'Belt' finds no line renderer to scroll"));
}

TEST(TrailRender, GivesTheTrailASpriteMaterialAndAGradientThatFadesToTransparent) {
    TestWorld world;
    engine::GameObject& comet = world.Create("Comet");
    auto& trail = comet.AddComponent<engine::TrailRenderer>();
    auto& look = comet.AddComponent<TrailRender>();
    // Opaque at both ends, so the transparent tail must come from the component and not from the
    // colours it was given.
    look.startColor = {1, 0.5f, 0, 1};  // both opaque
    look.endColor = {0, 0, 1, 1};
    world.Step();
    EXPECT_EQ(look.tr.Get(), &trail);
    ASSERT_NE(trail.material(), nullptr);
    EXPECT_EQ(trail.material()->shaderName(), "Sprites/Default");
    EXPECT_TRUE(trail.colorGradient.Evaluate(0.0f) == Color(1, 0.5f, 0, 1));
    EXPECT_TRUE(trail.colorGradient.Evaluate(1.0f) == Color(0, 0, 1, 0)) << "transparent at the tail";
    // Alpha falls evenly from 1 to 0, which makes 0.5 at the middle.
    EXPECT_NEAR(trail.colorGradient.Evaluate(0.5f).a, 0.5f, 1e-6f);

    // Drawn: the head's corners are opaque, the tail's fully transparent.
    auto& camera = world.Create("Camera").AddComponent<engine::Camera>();
    camera.transform().SetPosition({0, 0, -10});
    for (int i = 0; i <= 10; ++i) {
        // The comet moves 0.2 a frame, from x = 0 to 2, because a trail needs movement to have any
        // length to draw.
        comet.transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        world.Step();
    }
    engine::DrawList list;
    list.Build(world.context().Service<engine::RenderScene>(), engine::RenderView::FromCamera(camera));
    ASSERT_EQ(list.transparent().size(), 1u);
    const auto& v = list.vertices();
    ASSERT_GE(v.size(), 4u);
    // The vertices run from head to tail, so the first and the last show both ends of the fade.
    EXPECT_EQ(v.front().color.a, 1.0f);
    EXPECT_EQ(v.back().color.a, 0.0f);
}

TEST(TrailRender, WithoutATrailRendererItSaysSo) {
    TestWorld world;
    engine::LogCapture log;
    auto& look = world.Create("Comet").AddComponent<TrailRender>();
    world.Step();
    EXPECT_FALSE(look.tr);
    EXPECT_TRUE(log.Contains("TrailRender on 'Comet' finds no trail renderer"));
}
