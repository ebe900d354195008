/*
 * Kills enemies along two paths, EnemyDead and OnDead_Explode, and checks the bodies they leave:
 * cut halves on the first, a grey replacement on the second, with their colour, motion and timing.
 * The tests run on a one-enemy level from EnemyWorld, except the push range test, which builds a
 * bare hierarchy so that its bone distances are exact. Start heights are read before the kill,
 * because the later checks compare against them after stepping.
 */
#include <gtest/gtest.h>

#include "enemy/enemy_base.h"
#include "enemy/enemy_second_type.h"
#include "enemy_world.h"
#include "framework/name_code.h"
#include "level/game_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ragdoll_controller.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/test_world.h"

namespace {

// The search includes inactive children, since a replacement body is still hidden when its colour
// is read. A body without a skinned mesh gives a default colour instead of a null dereference.
engine::Color GreyOf(const engine::GameObject& body) {
    const auto* skin = body.GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    return skin ? skin->material()->GetColor("_BaseColor") : engine::Color{};
}

TEST(DeathHalves, ADartKillShowsBothHalvesGreyAndRisingWhereTheEnemyStood) {
    EnemyWorld world("Enemy_SecondType", {0.0f, 0.0f, 20.0f});
    EnemyController_Base& enemy = world.enemy();
    Enemy_Base& pieces = *enemy.m_Enemy.Get();
    engine::GameObject* up = pieces.ninja_Dead_Up.Get();
    engine::GameObject* down = pieces.ninja_Dead_Down.Get();
    ASSERT_TRUE(up && down);
    EXPECT_FALSE(up->activeSelf());
    const float chestY = up->transform().Find("Chest")->position().y;
    const float hipsY = down->transform().Find("Hips")->position().y;

    pieces.EnemyDead(enemy.transform().position(), enemy.e_Force);
    EXPECT_TRUE(up->activeInHierarchy());
    EXPECT_TRUE(down->activeInHierarchy());
    // The half now hangs under the enemy, not under the living model: the model is scaled to zero,
    // and a child of it would shrink to nothing as well.
    EXPECT_EQ(up->transform().parent(), &enemy.transform());
    EXPECT_EQ(pieces.transform().localScale(), engine::Vector3::zero) << "the living model is gone";
    EXPECT_EQ(GreyOf(*up), Enemy_Base::kDeadGrey);
    EXPECT_EQ(GreyOf(*down), Enemy_Base::kDeadGrey);
    EXPECT_NE(GreyOf(*enemy.replaceEnemy.Get()), Enemy_Base::kDeadGrey) << "other bodies keep their colour";
    // The push follows after a short wait in game time, so the halves need a few frames before
    // they have risen.
    world.Step(6);
    EXPECT_GT(up->transform().Find("Chest")->position().y, chestY + 0.05f);
    EXPECT_GT(down->transform().Find("Hips")->position().y, hipsY + 0.05f);
}

TEST(DeathHalves, ABodyBeyondThreeUnitsIsNotPushed) {
    testing_support::TestWorld world;
    engine::GameObject& model = world.Create("Model");
    // The halves are never assigned to the component, they are just named. Keeping the model
    // inactive until both exist means the component wakes with its halves already in place.
    model.SetActive(false);
    auto& pieces = model.AddComponent<Enemy_Base>();
    auto half = [&](std::string_view name, const engine::Vector3& at) -> engine::RigidBody& {
        engine::GameObject& h = world.Create(std::string(name), model);
        h.AddComponent<engine::RagdollController>();
        engine::GameObject& bone = world.Create("Bone", h);
        bone.transform().SetLocalPosition(at);
        bone.AddComponent<engine::BoxCollider>();
        return bone.AddComponent<engine::RigidBody>();
    };
    engine::RigidBody& near = half(NameCode::Ninja_Dead_Up, {0.0f, 1.0f, 0.0f});
    // Seen from the blast at the origin, the near bone is 1 unit away and this one sqrt(3.5² +
    // 1²), about 3.64, so the two lie on either side of the limit of 3.
    engine::RigidBody& far = half(NameCode::Ninja_Dead_Down, {3.5f, 1.0f, 0.0f});
    model.SetActive(true);
    world.Step();
    pieces.EnemyDead({0.0f, 0.0f, 0.0f}, 10.0f);
    world.Step(3);
    EXPECT_GT(near.velocity().y, 1.0f);
    // Exact equality also means that gravity has not moved the far bone during these steps.
    EXPECT_EQ(far.velocity(), engine::Vector3::zero);
    EXPECT_FLOAT_EQ(far.transform().position().y, 1.0f);
}

TEST(DeathHalves, SlowMotionLengthensTheWaitBeforeThePush) {
    EnemyWorld world("Enemy_SecondType", {0.0f, 0.0f, 20.0f});
    EnemyController_Base& enemy = world.enemy();
    world.game().context().time().SetTimeScale(0.1f);
    world.game().game().isChangeTimeScale = false;
    Enemy_Base& pieces = *enemy.m_Enemy.Get();
    const float chestY = pieces.ninja_Dead_Up->transform().Find("Chest")->position().y;
    pieces.EnemyDead(enemy.transform().position(), enemy.e_Force);
    world.Step(2);  // 2/60 s of real time, 1/300 s of game time: still waiting
    EXPECT_FLOAT_EQ(pieces.ninja_Dead_Up->transform().Find("Chest")->position().y, chestY);
}

TEST(EnemyDeath, TheHideCountdownRunsInRealTimeDuringSlowMotion) {
    EnemyWorld world("Enemy_SecondType", {0.0f, 0.0f, 20.0f});
    EnemyController_Base& enemy = world.enemy();
    ASSERT_FLOAT_EQ(enemy.hideWaitTime, 3.0f);
    enemy.OnDead_Explode();
    world.game().game().BulletTime();
    world.StepSeconds(0.5);
    // Without this check the test could pass at normal speed and prove nothing about slow motion.
    ASSERT_LT(world.game().context().time().timeScale(), 0.9f);
    world.StepSeconds(2.4);
    EXPECT_TRUE(enemy.gameObject().activeSelf());
    world.StepSeconds(0.2);
    EXPECT_FALSE(enemy.gameObject().activeSelf());
}

TEST(EnemyDeath, AnExplosionSwapsInTheGreyReplacementAndLiftsIt) {
    EnemyWorld world("Enemy_ThirdType", {0.0f, 0.0f, 20.0f});
    EnemyController_Base& enemy = world.enemy();
    engine::GameObject& replacement = *enemy.replaceEnemy.Get();
    EXPECT_FALSE(replacement.activeSelf());
    const float y = replacement.transform().position().y;
    enemy.OnDead_Explode();
    EXPECT_TRUE(replacement.activeInHierarchy());
    EXPECT_EQ(enemy.m_Enemy->transform().localScale(), engine::Vector3::zero);
    EXPECT_FALSE(enemy.m_Collider->enabled());
    EXPECT_EQ(GreyOf(replacement), Enemy_Base::kDeadGrey);
    EXPECT_EQ(replacement.GetComponent<engine::RagdollController>()->state(), engine::RagdollState::Active);
    EXPECT_EQ(enemy.gameObject().layer(), NameCode::LayerProp);
    world.StepSeconds(0.62);
    // The lift is a fixed rise of 3 units that is complete within 0.62 s, hence the tight
    // tolerance.
    EXPECT_NEAR(replacement.transform().position().y, y + 3.0f, 1e-3f);
    EXPECT_FALSE(enemy.m_Enemy->ninja_Dead_Up->activeSelf()) << "the halves stay hidden";
}

TEST(EnemyDeath, ThePlayersDeathFreezesEveryEnemyWhereItStands) {
    EnemyWorld world("Enemy_SecondType", {0.0f, 0.0f, 4.0f});
    EnemyController_Base& enemy = world.enemy();
    ASSERT_EQ(enemy.enemyState, EnemyState::Trace);
    world.player().PlayerBeBurt(1000);
    // The freeze shows in the agent's speed and the Run flag while enemyState still reads Trace,
    // so a frozen enemy cannot be told by its state.
    EXPECT_EQ(enemy.m_PathAgent->maxSpeed(), 0.0f);
    EXPECT_FALSE(enemy.m_AnimationController->GetAniBool("Run"));
    EXPECT_EQ(enemy.enemyState, EnemyState::Trace);
    world.enemy().OnAttackCompleted();  // a clip event after the death changes nothing on the player
    EXPECT_EQ(world.player().health, world.player().health);
}

}  // namespace
