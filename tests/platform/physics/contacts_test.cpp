#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::RigidBody;
using engine::Vector3;

// A ball flying along +x at 5 m/s, without gravity, through a gate at x = 2.
engine::GameObject& FlyingBallIn(testing_support::TestWorld& world, const std::string& name, float z = 0.0f) {
    engine::GameObject& ball = BallIn(world, name, {0.0f, 0.0f, z});
    RigidBody& body = *ball.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({5.0f, 0.0f, 0.0f});
    return ball;
}

class ContactsTest : public PhysicsTest {
protected:
    engine::GameObject& FlyingBall(const std::string& name, float z = 0.0f) { return FlyingBallIn(world, name, z); }
};

TEST_F(ContactsTest, TriggerEntryReachesBothSidesOnceWithTheOtherCollider) {
    engine::GameObject& gate = Trigger("Gate", {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    engine::GameObject& ball = FlyingBall("Ball");
    auto& ballHears = ball.AddComponent<ContactRecorder>();
    Steps(40);  // through the gate and well beyond
    EXPECT_EQ(gateHears.triggers, std::vector<std::string>{"Ball"});
    EXPECT_EQ(ballHears.triggers, std::vector<std::string>{"Gate"});
    EXPECT_TRUE(gateHears.collisions.empty());
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->velocity().x, 5.0f, 1e-4f);  // a trigger does not stop it
}

TEST_F(ContactsTest, TriggerStayingInsideIsNotEnteredAgain) {
    engine::GameObject& gate = Trigger("Gate", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    Ground();
    Ball("Ball", {0.0f, 1.0f, 0.0f});  // falls and rests inside the trigger, then sleeps
    Steps(300);
    EXPECT_EQ(gateHears.triggers, std::vector<std::string>{"Ball"});
}

TEST_F(ContactsTest, NoEntryFromADisabledColliderOrAnInactiveObject) {
    enum class Off { BallCollider, BallObject, GateCollider, GateObject };
    for (Off off : {Off::BallCollider, Off::BallObject, Off::GateCollider, Off::GateObject}) {
        testing_support::TestWorld fresh(0.02);
        engine::GameObject& gate = TriggerIn(fresh, "Gate", {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        auto& gateBox = *gate.GetComponent<engine::BoxCollider>();
        auto& gateHears = gate.AddComponent<ContactRecorder>();
        engine::GameObject& ball = FlyingBallIn(fresh, "Ball");
        auto& ballCollider = *ball.GetComponent<engine::SphereCollider>();
        auto& ballHears = ball.AddComponent<ContactRecorder>();
        if (off == Off::BallCollider) ballCollider.SetEnabled(false);
        if (off == Off::GateCollider) gateBox.SetEnabled(false);
        if (off == Off::GateObject) gate.SetActive(false);
        if (off == Off::BallObject) {
            ball.SetActive(false);
            ball.transform().SetPosition({2.0f, 0.0f, 0.0f});  // moved into the gate while inactive
        }
        fresh.Step(40);
        EXPECT_TRUE(gateHears.triggers.empty()) << static_cast<int>(off);
        EXPECT_TRUE(ballHears.triggers.empty()) << static_cast<int>(off);
    }
}

// A trigger hears only what a rigid body or a mover carries in: two static colliders never meet.
TEST_F(ContactsTest, StaticCollidersNeverMeetButKinematicBodiesEnterTriggers) {
    engine::GameObject& gate = Trigger("Gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    engine::GameObject& post = Make("Post", {0.5f, 0.0f, 0.0f});
    post.AddComponent<engine::BoxCollider>();
    engine::GameObject& door = DynamicBox("Door", {5.0f, 0.0f, 0.0f});
    door.GetComponent<RigidBody>()->SetKinematic(true);
    Steps(5);
    EXPECT_TRUE(gateHears.triggers.empty());
    door.transform().SetPosition({0.5f, 0.5f, 0.0f});
    Steps(2);
    EXPECT_EQ(gateHears.triggers, std::vector<std::string>{"Door"});
}

TEST_F(ContactsTest, CollisionIsDeliveredOnceWithTagsPointAndSpeed) {
    engine::GameObject& ground = Ground();
    ground.SetTag("Wall");
    auto& groundHears = ground.AddComponent<ContactRecorder>();
    engine::GameObject& dart = DynamicBox("Dart", {0.0f, 2.5f, 0.0f});
    dart.SetTag("Dart");
    auto& dartHears = dart.AddComponent<ContactRecorder>();
    Steps(150);  // lands, settles and rests
    ASSERT_EQ(groundHears.collisions.size(), 1u);
    ASSERT_EQ(dartHears.collisions.size(), 1u);
    EXPECT_EQ(groundHears.collisionTags[0], "Dart");
    EXPECT_EQ(dartHears.collisionTags[0], "Wall");

    const engine::Collision& heard = groundHears.collisions[0];
    EXPECT_EQ(heard.collider(), dart.GetComponent<engine::Collider>());
    EXPECT_EQ(heard.rigidBody(), dart.GetComponent<RigidBody>());
    ASSERT_GT(heard.contactCount, 0);
    EXPECT_NEAR(heard.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_NEAR(heard.GetContact(0).normal.y, -1.0f, 1e-3f);  // the ground is pushed down, away from the box
    // The box fell 2 m: it met the ground at about sqrt(2 g h) downward.
    EXPECT_NEAR(heard.relativeVelocity.y, -std::sqrt(2.0f * 9.81f * 2.0f), 0.35f);
    EXPECT_NEAR(dartHears.collisions[0].relativeVelocity.y, -heard.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(dartHears.collisions[0].GetContact(0).normal.y, 1.0f, 1e-3f);
}

// A collision needs a simulated body on one side: a kinematic body driven into a static wall or into another
// kinematic body is heard by nobody; driven into a dynamic body, both sides hear it.
TEST_F(ContactsTest, CollisionNeedsANonKinematicBodyOnOneSide) {
    engine::GameObject& wall = Make("Wall", {3.0f, 0.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider>();
    auto& wallHears = wall.AddComponent<ContactRecorder>();
    engine::GameObject& post = DynamicBox("Post", {0.0f, 0.0f, 3.0f});
    post.GetComponent<RigidBody>()->SetKinematic(true);
    auto& postHears = post.AddComponent<ContactRecorder>();
    engine::GameObject& crate = DynamicBox("Crate", {-3.0f, 0.0f, 0.0f});
    crate.GetComponent<RigidBody>()->SetUseGravity(false);
    auto& crateHears = crate.AddComponent<ContactRecorder>();
    engine::GameObject& door = DynamicBox("Door", {0.0f, 0.0f, 0.0f});
    door.GetComponent<RigidBody>()->SetKinematic(true);
    auto& doorHears = door.AddComponent<ContactRecorder>();

    auto driveTo = [&](const Vector3& target) {
        const Vector3 from = door.transform().position();
        for (int i = 1; i <= 20; ++i) {
            door.transform().SetPosition(Vector3::Lerp(from, target, static_cast<float>(i) / 20.0f));
            Steps(1);
        }
    };
    driveTo({2.5f, 0.0f, 0.0f});  // into the wall
    driveTo({0.0f, 0.0f, 0.0f});
    driveTo({0.0f, 0.0f, 2.5f});  // into the other kinematic body
    driveTo({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(doorHears.collisions.empty());
    EXPECT_TRUE(wallHears.collisions.empty());
    EXPECT_TRUE(postHears.collisions.empty());

    driveTo({-2.5f, 0.0f, 0.0f});  // into the crate
    EXPECT_EQ(doorHears.collisionTags.size(), 1u);
    EXPECT_EQ(crateHears.collisions.size(), 1u);
    EXPECT_LT(crate.transform().position().x, -3.0f);  // pushed away
}

TEST_F(ContactsTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Ground();
    engine::GameObject& body = Make("Body", {0.0f, 2.0f, 0.0f});
    body.AddComponent<RigidBody>();
    auto& bodyHears = body.AddComponent<ContactRecorder>();
    engine::GameObject& foot = world.Create("Foot", body);
    foot.transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    foot.AddComponent<engine::BoxCollider>(Vector3{1.0f, 0.2f, 1.0f});
    auto& footHears = foot.AddComponent<ContactRecorder>();
    Steps(120);
    ASSERT_EQ(bodyHears.collisions.size(), 1u);
    ASSERT_EQ(footHears.collisions.size(), 1u);
    EXPECT_EQ(bodyHears.collisions[0].gameObject()->name(), "Ground");
    EXPECT_EQ(foot.GetComponent<engine::Collider>()->attachedRigidBody(), body.GetComponent<RigidBody>());
    EXPECT_NEAR(foot.transform().position().y, 0.1f, 0.03f);  // the child collider carries the body
}

// A trigger on a child of a kinematic body (an enemy's hit box) is entered on behalf of the body: the child's
// object and the body's object both hear it, and the kinematic body alone is enough for the entry.
TEST_F(ContactsTest, ChildTriggerOfABodyReportsToTheBodysObject) {
    engine::GameObject& enemy = Make("Enemy", {2.0f, 0.0f, 0.0f});
    enemy.AddComponent<RigidBody>().SetKinematic(true);
    auto& enemyHears = enemy.AddComponent<ContactRecorder>();
    engine::GameObject& hitBox = world.Create("HitBox", enemy);
    hitBox.AddComponent<engine::BoxCollider>(Vector3{1.0f, 2.0f, 1.0f}).SetTrigger(true);
    auto& hitBoxHears = hitBox.AddComponent<ContactRecorder>();
    engine::GameObject& post = Make("Post", {-3.0f, 0.0f, 0.0f});
    post.AddComponent<engine::BoxCollider>();
    Steps(2);
    enemy.transform().SetPosition({-3.0f, 0.0f, 0.0f});  // walked onto a static post
    Steps(2);
    EXPECT_EQ(hitBoxHears.triggers, std::vector<std::string>{"Post"});
    EXPECT_EQ(enemyHears.triggers, std::vector<std::string>{"Post"});
}

// Callbacks may deactivate the other object, or switch off their own collider, in the middle of delivery.
TEST_F(ContactsTest, CallbacksChangingObjectsMidDeliveryAreSafe) {
    engine::GameObject& gate = Trigger("Gate", {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 6.0f});
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    gateHears.onTrigger = [](engine::Collider& other) { other.gameObject().SetActive(false); };
    engine::GameObject& first = FlyingBall("First", -1.0f);
    engine::GameObject& second = FlyingBall("Second", 1.0f);
    auto& firstHears = first.AddComponent<ContactRecorder>();
    auto& secondHears = second.AddComponent<ContactRecorder>();
    Steps(40);
    EXPECT_EQ(gateHears.triggers.size(), 2u);  // both entered in one step; each was deactivated on its entry
    EXPECT_TRUE(firstHears.triggers.empty());
    EXPECT_TRUE(secondHears.triggers.empty());
    EXPECT_FALSE(first.activeInHierarchy());
    EXPECT_FALSE(second.activeInHierarchy());

    // A gate that switches itself off at its first entry hears no second one from the same step.
    testing_support::TestWorld fresh(0.02);
    engine::GameObject& once = TriggerIn(fresh, "Once", {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 6.0f});
    auto& onceBox = *once.GetComponent<engine::BoxCollider>();
    auto& onceHears = once.AddComponent<ContactRecorder>();
    onceHears.onTrigger = [&](engine::Collider&) { onceBox.SetEnabled(false); };
    for (float z : {-1.0f, 1.0f}) FlyingBallIn(fresh, "Ball", z);
    fresh.Step(40);
    EXPECT_EQ(onceHears.triggers.size(), 1u);
}

TEST_F(ContactsTest, CallbackDestroyingTheOtherObjectAtOnceIsSafe) {
    engine::GameObject& ground = Ground();
    auto& groundHears = ground.AddComponent<ContactRecorder>();
    groundHears.onCollision = [&](const engine::Collision& c) { context().DestroyImmediate(*c.gameObject()); };
    for (float x : {-2.0f, 0.0f, 2.0f}) DynamicBox("Crate", {x, 0.6f, 0.0f});
    Steps(30);
    EXPECT_EQ(groundHears.collisions.size(), 3u);
    EXPECT_EQ(physics().bodyCount(), 0u);
    EXPECT_EQ(physics().colliderCount(), 1u);
}

TEST_F(ContactsTest, LayerMatrixKeepsIgnoredLayersApart) {
    engine::GameObject& ground = Ground();
    ground.SetLayer(8);
    auto& groundHears = ground.AddComponent<ContactRecorder>();
    engine::GameObject& gate = Trigger("Gate", {0.0f, 1.0f, 0.0f}, {3.0f, 0.5f, 3.0f});
    gate.SetLayer(8);
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    physics().IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(9, 8));
    engine::GameObject& ghost = DynamicBox("Ghost", {0.0f, 2.0f, 0.0f});
    ghost.SetLayer(9);
    engine::GameObject& crate = DynamicBox("Crate", {3.0f, 2.0f, 0.0f});
    Steps(60);
    EXPECT_LT(ghost.transform().position().y, -1.0f);  // fell through the ground
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(groundHears.collisionTags.size(), 1u);
    EXPECT_TRUE(gateHears.triggers.empty());

    // Letting the layers meet again: the next ghost lands.
    physics().IgnoreLayerCollision(8, 9, false);
    engine::GameObject& late = DynamicBox("Late", {0.0f, 2.0f, 0.0f});
    late.SetLayer(9);
    Steps(60);
    EXPECT_NEAR(late.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(gateHears.triggers, std::vector<std::string>{"Late"});
}

TEST_F(ContactsTest, ChangingAnObjectsLayerTakesEffectAtTheNextStep) {
    physics().IgnoreLayerCollision(6, 9);
    engine::GameObject& gate = Trigger("Gate", {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    gate.SetLayer(9);
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    engine::GameObject& ball = FlyingBall("Ball");
    ball.SetLayer(6);
    Steps(40);
    EXPECT_TRUE(gateHears.triggers.empty());
    ball.transform().SetPosition({0.0f, 0.0f, 0.0f});
    ball.SetLayer(0);
    Steps(40);
    EXPECT_EQ(gateHears.triggers, std::vector<std::string>{"Ball"});
}

TEST_F(ContactsTest, LeavingAndComingBackIsANewEntry) {
    engine::GameObject& gate = Trigger("Gate", {2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    engine::GameObject& ball = FlyingBall("Ball");
    Steps(40);
    ball.transform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(40);
    EXPECT_EQ(gateHears.triggers.size(), 2u);
}

// Leaving the world ends a contact, even when the collider is back before the next step (a pooled clone
// handed out again at once, a mover switched off and on to be placed).
TEST_F(ContactsTest, OffAndOnAgainBetweenStepsIsANewEntry) {
    engine::GameObject& gate = Trigger("Gate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto& gateHears = gate.AddComponent<ContactRecorder>();
    engine::GameObject& ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    ball.GetComponent<RigidBody>()->SetUseGravity(false);
    auto& ballHears = ball.AddComponent<ContactRecorder>();
    Steps(5);
    ASSERT_EQ(gateHears.triggers.size(), 1u);

    ball.SetActive(false);
    ball.SetActive(true);
    Steps(5);
    auto& gateBox = *gate.GetComponent<engine::BoxCollider>();
    gateBox.SetEnabled(false);
    gateBox.SetEnabled(true);
    Steps(5);
    EXPECT_EQ(gateHears.triggers, (std::vector<std::string>{"Ball", "Ball", "Ball"}));
    EXPECT_EQ(ballHears.triggers, (std::vector<std::string>{"Gate", "Gate", "Gate"}));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The same scene run twice gives the same poses and the same contacts in the same order, whatever else the
// process made before.
TEST(PhysicsDeterminism, SameSceneSameRun) {
    struct Run {
        std::vector<engine::Vector3> positions;
        std::vector<std::string> heard;
    };
    auto play = [] {
        testing_support::TestWorld world(0.02);
        engine::GameObject& ground = world.Create("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<engine::BoxCollider>(engine::Vector3{20.0f, 1.0f, 20.0f});
        auto& groundHears = ground.AddComponent<ContactRecorder>();
        engine::GameObject& gate = world.Create("Gate");
        gate.transform().SetPosition({0.0f, 1.0f, 0.0f});
        gate.AddComponent<engine::BoxCollider>(engine::Vector3{3.0f, 0.5f, 3.0f}).SetTrigger(true);
        auto& gateHears = gate.AddComponent<ContactRecorder>();
        std::vector<engine::GameObject*> boxes;
        for (int i = 0; i < 12; ++i) {
            engine::GameObject& box = world.Create("Box" + std::to_string(i));
            box.transform().SetPosition({0.3f * static_cast<float>(i % 4) - 0.45f,
                                         2.0f + 1.1f * static_cast<float>(i / 4), 0.2f * static_cast<float>(i % 3)});
            box.transform().SetEulerAngles({5.0f * static_cast<float>(i), 0.0f, 0.0f});
            box.AddComponent<engine::BoxCollider>();
            box.AddComponent<engine::RigidBody>();
            boxes.push_back(&box);
        }
        world.Step(120);
        Run run;
        for (auto* box : boxes) run.positions.push_back(box->transform().position());
        for (const auto& name : gateHears.triggers) run.heard.push_back("gate:" + name);
        for (const auto& c : groundHears.collisions) run.heard.push_back("ground:" + c.gameObject()->name());
        return run;
    };
    const Run first = play();
    testing_support::TestWorld other;
    for (int i = 0; i < 37; ++i) other.Create("Noise").AddComponent<engine::SphereCollider>();
    const Run second = play();
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (std::size_t i = 0; i < first.positions.size(); ++i)
        EXPECT_TRUE(first.positions[i].ExactlyEquals(second.positions[i])) << i;
    EXPECT_EQ(first.heard, second.heard);
    EXPECT_FALSE(first.heard.empty());
}

// A fast ball that only grazes a crate's top edge is still deflected by it, and whatever deflects a body has
// touched it: both hear the collision, however little the two overlapped once the step was over.
TEST_F(ContactsTest, AGrazingFastHitIsHeardWheneverItDeflects) {
    for (const float height : {0.80f, 0.95f, 1.05f, 1.10f, 1.13f}) {
        testing_support::TestWorld fresh(0.02);
        engine::GameObject& crate = MakeIn(fresh, "Crate", {0.0f, 0.5f, 6.0f});
        crate.AddComponent<engine::BoxCollider>();  // 1 m cube, top at 1 m
        auto& crateHears = crate.AddComponent<ContactRecorder>();
        engine::GameObject& dart = BallIn(fresh, "Dart", {0.0f, height, 0.0f}, 0.15f);
        RigidBody& body = *dart.GetComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetContinuousCollision(true);
        body.SetVelocity({0.0f, 0.0f, 24.0f});
        fresh.Step(30);
        const bool deflected = std::abs(body.velocity().z - 24.0f) > 0.01f || std::abs(body.velocity().y) > 0.01f;
        EXPECT_TRUE(deflected) << "at " << height;
        EXPECT_EQ(crateHears.collisions.size(), deflected ? 1u : 0u) << "at " << height;
    }
}

}  // namespace
}  // namespace physics_test
