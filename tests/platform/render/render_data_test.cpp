/*
 * Checks the data that rendering reads: material properties, generated texture pixels, the
 * material lists of renderers and the play state of an effect. Materials are shared by pointer, so
 * a change to one shows on every renderer that holds it; instance materials avoid this by giving
 * one renderer its own copies. The texture and material tests need no world, while renderers and
 * effects live on objects in a test world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

using testing_support::TestWorld;

// Reading a property that was never set gives a default rather than an error: white for a colour,
// 0 for a float and (1, 1) for a texture scale.
TEST(Material, PropertiesReadTheirDefaultsUntilSet) {
    engine::Material mat("Sprites/Default");
    EXPECT_EQ(mat.shaderName(), "Sprites/Default");
    EXPECT_TRUE(mat.GetColor("_BaseColor").ExactlyEquals(engine::Color::white));
    EXPECT_EQ(mat.GetFloat("_Dissolve"), 0.0f);
    EXPECT_TRUE(mat.GetTextureScale("_BaseMap").ExactlyEquals(engine::Vector2::one));

    mat.SetFloat("_Dissolve", 0.25f);
    // The second write replaces the first under the same name, so 0.5 is read back.
    mat.SetFloat("_Dissolve", 0.5f);
    mat.SetTextureOffset("_BaseMap", {-0.5f, 0});
    EXPECT_EQ(mat.GetFloat("_Dissolve"), 0.5f);
    EXPECT_TRUE(mat.HasFloat("_Dissolve"));
    EXPECT_FALSE(mat.HasColor("_Dissolve")) << "colours and floats are separate tables";
    EXPECT_TRUE(mat.GetTextureOffset("_BaseMap").ExactlyEquals({-0.5f, 0}));
    EXPECT_TRUE(mat.GetTextureScale("_BaseMap").ExactlyEquals(engine::Vector2::one)) << "tiling kept";
}

// Tiles alternate between their two colours across and up, framed by grout that meets itself where the
// texture repeats.
TEST(Texture, TilesAlternateAndTheirGroutWrapsAround) {
    const engine::Color a = engine::Color::white, b = engine::Color::red, grout = engine::Color::black;
    // Two tiles across 16 texels take 8 each. The grout is split between neighbours, one texel on
    // each side: columns 0 and 7 belong to the first tile, 8 and 15 to the second. Columns 7 and 8
    // then make a joint two wide, and so do 15 and 0 when the texture repeats.
    const auto tiles = engine::Texture::Tiles(16, 2, a, b, grout, 2);
    ASSERT_EQ(tiles->width(), 16);
    const auto at = [&](int x, int y) {
        const auto& px = tiles->pixels();
        // Pixels are stored row by row with four bytes each: (4, 12) starts at (12 * 16 + 4) * 4 =
        // 784.
        const std::size_t i = (static_cast<std::size_t>(y) * 16u + static_cast<std::size_t>(x)) * 4u;
        return engine::Color::FromRGBA8(px[i], px[i + 1], px[i + 2], px[i + 3]);
    };
    struct Case {
        int x, y;
        engine::Color expected;
        const char* where;
    };
    // Both diagonals and both directions are probed, so a pattern that alternates along one axis
    // only would fail. Columns 6 and 7 pin the exact edge of the grout.
    const Case cases[] = {{4, 4, a, "first tile"},         {12, 4, b, "its neighbour across"},
                          {4, 12, b, "its neighbour up"},   {12, 12, a, "the diagonal one"},
                          {0, 4, grout, "the left edge"},   {15, 4, grout, "the right edge, beside it on wrapping"},
                          {7, 4, grout, "between two tiles"}, {8, 4, grout, "between two tiles"},
                          {6, 4, a, "inside the grout"},    {4, 15, grout, "the top edge"}};
    for (const Case& c : cases)
        EXPECT_TRUE(at(c.x, c.y).ExactlyEquals(c.expected)) << c.where << " (" << c.x << ", " << c.y << ")";
}

TEST(Renderer, SetMaterialSwapsTheFirstMaterial) {
    TestWorld world;
    auto& body = world.Create("Ninja").AddComponent<engine::SkinnedMeshRenderer>();
    // A renderer starts with no materials, and asking for the first one then gives null.
    // SetMaterial has to create that slot the first time and replace it the second, so the list
    // does not grow.
    EXPECT_EQ(body.material(), nullptr);
    auto idle = std::make_shared<engine::Material>();
    auto dead = std::make_shared<engine::Material>();
    body.SetMaterial(idle);
    body.SetMaterial(dead);
    ASSERT_EQ(body.materials.size(), 1u);
    EXPECT_EQ(body.material(), dead);
}

TEST(Renderer, InstanceMaterialsRecolourOneRendererAndLeaveTheSharedMaterialAlone) {
    TestWorld world;
    auto shared = std::make_shared<engine::Material>("Lit", "Enemy");
    shared->SetColor("_BaseColor", {1, 0, 0, 1});
    shared->SetTextureScale("_BaseMap", {2, 2});
    auto& dead = world.Create("Dead").AddComponent<engine::SkinnedMeshRenderer>();
    auto& alive = world.Create("Alive").AddComponent<engine::SkinnedMeshRenderer>();
    // The empty second slot checks that copying keeps the slots in place, so that a material stays
    // at its index.
    dead.materials = {shared, nullptr};
    alive.SetMaterial(shared);

    const auto& own = dead.InstanceMaterials();
    ASSERT_EQ(own.size(), 2u);
    ASSERT_NE(own[0], shared);
    EXPECT_EQ(own[1], nullptr) << "an empty slot stays empty";
    EXPECT_EQ(own[0]->shaderName(), "Lit");
    EXPECT_EQ(own[0]->name(), "Enemy (Instance)");
    EXPECT_TRUE(own[0]->GetColor("_BaseColor").ExactlyEquals({1, 0, 0, 1})) << "the copy starts as the original";
    EXPECT_TRUE(own[0]->GetTextureScale("_BaseMap").ExactlyEquals({2, 2}));
    // Empty slots come back as null, so callers that recolour a whole renderer have to test each
    // entry.
    for (const auto& m : own)
        if (m) m->SetColor("_BaseColor", {0.5f, 0.5f, 0.5f, 1});
    EXPECT_TRUE(shared->GetColor("_BaseColor").ExactlyEquals({1, 0, 0, 1})) << "the other enemies keep their colour";
    EXPECT_EQ(alive.material(), shared);
    // The copies take the place of the shared materials in the renderer itself, so material() now
    // returns the copy. Asking again must not copy the copy, or the colour set above would end up
    // on a material no longer in use.
    EXPECT_EQ(dead.InstanceMaterial(), dead.material()) << "asked again, the same copy";
    EXPECT_TRUE(dead.InstanceMaterial()->GetColor("_BaseColor").ExactlyEquals({0.5f, 0.5f, 0.5f, 1}));

    // Setting a material puts the shared one back in the slot, so the renderer must notice that
    // this entry is not its own copy.
    dead.SetMaterial(shared);
    EXPECT_NE(dead.InstanceMaterial(), shared) << "a material given later is copied on its next use";
    // With no material to copy the answer is null; none is made up.
    EXPECT_EQ(world.Create("Bare").AddComponent<engine::MeshRenderer>().InstanceMaterial(), nullptr);
}

TEST(ParticleEffect, PlaysOnActivationForItsDurationInScaledTime) {
    TestWorld world(0.1);
    world.context().time().SetTimeScale(0.5f);
    engine::GameObject& hit = world.Create("Hit");
    hit.SetActive(false);
    auto& effect = hit.AddComponent<engine::ParticleEffect>();
    effect.main.duration = 1.0f;
    EXPECT_FALSE(effect.isPlaying());

    hit.SetActive(true);
    EXPECT_TRUE(effect.isPlaying());
    // Each step is 0.1 s at scale 0.5, so 0.05 scaled seconds. Twenty steps would land right on
    // the 1 s duration, where rounding could decide; 19 and 21 steps lie clearly on either side.
    world.Step(19);
    EXPECT_TRUE(effect.isPlaying()) << "0.95 scaled seconds";
    world.Step(2);
    EXPECT_FALSE(effect.isPlaying()) << "1.05 scaled seconds";

    effect.main.loop = true;
    effect.Play();
    // A hundred steps are 5 scaled seconds, several times the duration, so the effect must have
    // started over.
    world.Step(100);
    EXPECT_TRUE(effect.isPlaying()) << "a looping effect plays until stopped";
    hit.SetActive(false);
    EXPECT_FALSE(effect.isPlaying()) << "deactivation stops it";

    // The flag is read at each activation, so changing it on an effect that has played before
    // still keeps the next activation silent.
    effect.main.playOnAwake = false;
    hit.SetActive(true);
    EXPECT_FALSE(effect.isPlaying());
}
