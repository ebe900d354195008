#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/ragdoll_controller.h"

namespace physics_test {
namespace {

using engine::RagdollController;
using engine::RagdollState;
using engine::RigidBody;
using engine::Vector3;

// A two-bone ragdoll standing on the ground: a hip at 1.5 m and a shin below it, joined at the knee.
class RagdollTest : public PhysicsTest {
protected:
    engine::GameObject* root = nullptr;
    engine::GameObject* hip = nullptr;
    engine::GameObject* shin = nullptr;
    RagdollController* ragdoll = nullptr;

    void SetUp() override {
        Ground();
        root = &Make("Half", {0.0f, 0.0f, 0.0f});
        ragdoll = &root->AddComponent<RagdollController>();
        hip = &world.Create("Hip", *root);
        hip->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        hip->AddComponent<engine::CapsuleCollider>(0.15f, 0.8f);
        hip->AddComponent<RigidBody>(3.0f);
        shin = &world.Create("Shin", *hip);
        shin->transform().SetLocalPosition({0.0f, -0.8f, 0.0f});
        shin->AddComponent<engine::CapsuleCollider>(0.12f, 0.7f);
        shin->AddComponent<RigidBody>(2.0f);
        auto& knee = shin->AddComponent<engine::Joint>();
        knee.SetConnectedBody(hip->GetComponent<RigidBody>());
        knee.SetAnchor({0.0f, 0.4f, 0.0f});
        knee.SetAxis(Vector3::up);
    }

    float KneeGap() const {
        return Vector3::Distance(hip->transform().TransformPoint({0.0f, -0.4f, 0.0f}),
                                 shin->transform().TransformPoint({0.0f, 0.4f, 0.0f}));
    }
};

TEST_F(RagdollTest, AliveBodiesFollowTheAnimatedPose) {
    EXPECT_TRUE(ragdoll->isAlive());
    for (RigidBody* body : ragdoll->Bodies()) EXPECT_TRUE(body->isKinematic());
    Steps(30);
    EXPECT_FLOAT_EQ(hip->transform().position().y, 1.5f);
    // The animation moves a bone; its body goes with it.
    hip->transform().SetLocalPosition({0.3f, 1.5f, 0.0f});
    Steps(1);
    EXPECT_NEAR(hip->GetComponent<RigidBody>()->position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(shin->GetComponent<RigidBody>()->position().x, 0.3f, 1e-5f);
    EXPECT_TRUE(shin->GetComponent<engine::Joint>()->isConnected());
}

// A death half plays its falling animation while its ragdoll goes active: the animation moves the bones only
// while they are kinematic, and physics drives them once the ragdoll is active.
TEST_F(RagdollTest, AnAnimatorMovesAliveBonesButLeavesActiveOnesToPhysics) {
    auto clip = std::make_shared<engine::AnimationClip>("Falling", 1.0f, true);
    clip->AddPositionKey("Hip", 0.0f, {0.2f, 1.5f, 0.0f});
    clip->AddPositionKey("Hip", 1.0f, {0.2f, 1.5f, 0.0f});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Falling", clip);
    root->AddComponent<engine::Animator>().SetController(controller);
    Steps(5);
    EXPECT_NEAR(hip->GetComponent<RigidBody>()->position().x, 0.2f, 1e-5f) << "alive: the body follows the pose";
    EXPECT_FALSE(hip->transform().drivenByPhysics());

    ragdoll->SetState(RagdollState::Active);
    EXPECT_TRUE(hip->transform().drivenByPhysics());
    Steps(150);
    EXPECT_LT(hip->transform().position().y, 0.6f) << "the animation no longer holds the hip up";
    ragdoll->SetState(RagdollState::Alive);
    EXPECT_FALSE(hip->transform().drivenByPhysics());
    hip->GetComponent<RigidBody>()->SetEnabled(false);
    EXPECT_FALSE(hip->transform().drivenByPhysics());
}

TEST_F(RagdollTest, ActiveRagdollFallsWithItsJointsHolding) {
    ragdoll->SetState(RagdollState::Active);
    for (RigidBody* body : ragdoll->Bodies()) EXPECT_FALSE(body->isKinematic());
    Steps(150);
    EXPECT_LT(hip->transform().position().y, 0.6f);  // collapsed onto the ground
    EXPECT_GT(hip->transform().position().y, 0.0f);
    EXPECT_LT(KneeGap(), 0.05f);
}

// A push on an alive ragdoll sets it going: the death halves are blown upward by an explosion.
TEST_F(RagdollTest, ExplosionOnAnAliveRagdollBlowsItUp) {
    engine::GameObject& far = world.Create("FarBone", *root);
    far.transform().SetLocalPosition({5.0f, 0.3f, 0.0f});
    far.AddComponent<engine::SphereCollider>(0.2f);
    auto& farBody = far.AddComponent<RigidBody>();
    ragdoll->SetState(RagdollState::Alive);
    ASSERT_TRUE(farBody.isKinematic());

    for (RigidBody* body : ragdoll->Bodies())
        body->AddExplosionForce(8.0f, {0.0f, 0.0f, 0.0f}, 3.0f, 100.0f, engine::ForceMode::VelocityChange);
    EXPECT_EQ(ragdoll->state(), RagdollState::Active);
    EXPECT_GT(hip->GetComponent<RigidBody>()->velocity().y, 3.0f);
    EXPECT_GT(shin->GetComponent<RigidBody>()->velocity().y, 3.0f);
    EXPECT_EQ(farBody.velocity(), Vector3::zero);  // farther than 3 units: not pushed
    const float before = hip->transform().position().y;
    Steps(5);
    EXPECT_GT(hip->transform().position().y, before + 0.3f);
}

// An explosion that reaches none of its bodies is no push: the ragdoll stays alive and keeps its pose.
TEST_F(RagdollTest, ExplosionOutOfReachLeavesAnAliveRagdollAlive) {
    for (RigidBody* body : ragdoll->Bodies())
        body->AddExplosionForce(8.0f, {6.0f, 0.0f, 0.0f}, 3.0f, 100.0f, engine::ForceMode::VelocityChange);
    EXPECT_EQ(ragdoll->state(), RagdollState::Alive);
    Steps(20);
    EXPECT_FLOAT_EQ(hip->transform().position().y, 1.5f);
}

TEST_F(RagdollTest, DisabledControllerLeavesTheBodiesAlone) {
    ragdoll->SetEnabled(false);
    hip->GetComponent<RigidBody>()->AddForce({0.0f, 50.0f, 0.0f}, engine::ForceMode::VelocityChange);
    EXPECT_EQ(ragdoll->state(), RagdollState::Alive);
    Steps(10);
    EXPECT_FLOAT_EQ(hip->transform().position().y, 1.5f);
}

}  // namespace
}  // namespace physics_test
