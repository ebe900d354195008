#include <gtest/gtest.h>

#include <memory>

#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/test_world.h"

using testing_support::TestWorld;

TEST(Material, PropertiesReadTheirDefaultsUntilSet) {
    engine::Material mat("Sprites/Default");
    EXPECT_EQ(mat.shaderName(), "Sprites/Default");
    EXPECT_TRUE(mat.GetColor("_BaseColor").ExactlyEquals(engine::Color::white));
    EXPECT_EQ(mat.GetFloat("_Dissolve"), 0.0f);
    EXPECT_TRUE(mat.GetTextureScale("_BaseMap").ExactlyEquals(engine::Vector2::one));

    mat.SetFloat("_Dissolve", 0.25f);
    mat.SetFloat("_Dissolve", 0.5f);
    mat.SetTextureOffset("_BaseMap", {-0.5f, 0});
    EXPECT_EQ(mat.GetFloat("_Dissolve"), 0.5f);
    EXPECT_TRUE(mat.HasFloat("_Dissolve"));
    EXPECT_FALSE(mat.HasColor("_Dissolve")) << "colours and floats are separate tables";
    EXPECT_TRUE(mat.GetTextureOffset("_BaseMap").ExactlyEquals({-0.5f, 0}));
    EXPECT_TRUE(mat.GetTextureScale("_BaseMap").ExactlyEquals(engine::Vector2::one)) << "tiling kept";
}

TEST(Renderer, SetMaterialSwapsTheFirstMaterial) {
    TestWorld world;
    auto& body = world.Create("Ninja").AddComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(body.material(), nullptr);
    auto idle = std::make_shared<engine::Material>();
    auto dead = std::make_shared<engine::Material>();
    body.SetMaterial(idle);
    body.SetMaterial(dead);
    ASSERT_EQ(body.materials.size(), 1u);
    EXPECT_EQ(body.material(), dead);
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
    world.Step(19);
    EXPECT_TRUE(effect.isPlaying()) << "0.95 scaled seconds";
    world.Step(2);
    EXPECT_FALSE(effect.isPlaying()) << "1.05 scaled seconds";

    effect.main.loop = true;
    effect.Play();
    world.Step(100);
    EXPECT_TRUE(effect.isPlaying()) << "a looping effect plays until stopped";
    hit.SetActive(false);
    EXPECT_FALSE(effect.isPlaying()) << "deactivation stops it";

    effect.main.playOnAwake = false;
    hit.SetActive(true);
    EXPECT_FALSE(effect.isPlaying());
}
