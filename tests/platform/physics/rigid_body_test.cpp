/*
 * Drives rigid bodies through fixed steps of 0.02 seconds and checks how they rest, take forces,
 * follow or move their transforms, and answer bad numbers. A test builds its scene through the
 * fixture, changes a body or a transform, advances with Steps where time has to pass, and reads
 * the result from both sides, because the pose of the body and that of its object must agree after
 * a step. Where a log line is expected, the LogCapture is created before the call that should
 * write it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "physics_fixture.h"
#include "platform/core/debug.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::RigidBody;
using engine::Vector3;

// Adds nothing to the base fixture; the name of its own groups these tests into one suite.
class RigidBodyTest : public PhysicsTest {};

TEST_F(RigidBodyTest, BoxFallsOntoStaticGroundAndRests) {
    Ground();
    engine::GameObject& box = DynamicBox("Box", {0.0f, 3.0f, 0.0f});
    // 200 steps are 4 simulated seconds, enough to drop 2.5 units and settle. A resting height of
    // 0.5 is half a unit box above ground level 0.
    Steps(200);
    const RigidBody& body = *box.GetComponent<RigidBody>();
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(body.velocity().Magnitude(), 0.05f);
    // Sleep comes only after a stretch of stillness, so the box gets 3 more seconds. The height is
    // compared again because falling asleep must not shift the pose.
    Steps(150);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

// An impulse changes the speed by impulse / mass at once; a velocity change ignores the mass.
TEST_F(RigidBodyTest, InstantModesAndMass) {
    for (float mass : {0.5f, 2.0f, 10.0f}) {
        engine::GameObject& box = DynamicBox("Box", {0.0f, 10.0f, 0.0f}, mass);
        RigidBody& body = *box.GetComponent<RigidBody>();
        body.SetUseGravity(false);
        body.AddForce({0.0f, 0.0f, 6.0f}, ForceMode::Impulse);
        // No step runs between the call and this read, so the change has to be immediate: 6 / 0.5
        // = 12, 6 / 2 = 3 and 6 / 10 = 0.6.
        EXPECT_NEAR(body.velocity().z, 6.0f / mass, 1e-5f) << "mass " << mass;
        // Without this reset the second mode would add to the first, and mass 2 would read 3 + 6 =
        // 9 instead of 6.
        body.SetVelocity(Vector3::zero);
        body.AddForce({0.0f, 0.0f, 6.0f}, ForceMode::VelocityChange);
        EXPECT_NEAR(body.velocity().z, 6.0f, 1e-5f) << "mass " << mass;
        // The next pass puts its box at the same point, so this one has to be gone at once.
        context().DestroyImmediate(box);
    }
}

// A force and an acceleration act over the next step only.
TEST_F(RigidBodyTest, StepModesActOverOneStep) {
    engine::GameObject& a = DynamicBox("ByForce", {0.0f, 10.0f, 0.0f}, 2.0f);
    engine::GameObject& b = DynamicBox("ByAcceleration", {5.0f, 10.0f, 0.0f}, 2.0f);
    RigidBody& force = *a.GetComponent<RigidBody>();
    RigidBody& acceleration = *b.GetComponent<RigidBody>();
    force.SetUseGravity(false);
    acceleration.SetUseGravity(false);
    force.AddForce({10.0f, 0.0f, 0.0f}, ForceMode::Force);
    acceleration.AddForce({10.0f, 0.0f, 0.0f}, ForceMode::Acceleration);
    // Still exactly zero: a force is only stored by the call and waits for the step.
    EXPECT_EQ(force.velocity().x, 0.0f);
    Steps(1);
    // 10 / 2 gives an acceleration of 5, times 0.02 seconds is 0.1. The other body skips the
    // division by mass and reaches 10 * 0.02 = 0.2.
    EXPECT_NEAR(force.velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    EXPECT_NEAR(acceleration.velocity().x, 10.0f * 0.02f, 1e-5f);
    Steps(1);
    // The speed stays at 0.1 and does not grow to 0.2, which shows that the stored force was
    // cleared after its step.
    EXPECT_NEAR(force.velocity().x, 0.1f, 1e-5f);
}

TEST_F(RigidBodyTest, GravityOffAndKinematicBodiesStayUp) {
    engine::GameObject& floating = DynamicBox("Floating", {0.0f, 5.0f, 0.0f});
    floating.GetComponent<RigidBody>()->SetUseGravity(false);
    engine::GameObject& kinematic = DynamicBox("Kinematic", {3.0f, 5.0f, 0.0f});
    RigidBody& body = *kinematic.GetComponent<RigidBody>();
    body.SetKinematic(true);
    // A kinematic body must ignore this push. Were it applied, 30 steps would carry the box
    // visibly above 5.
    body.AddForce({0.0f, 100.0f, 0.0f}, ForceMode::Impulse);
    Steps(30);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(kinematic.transform().position().y, 5.0f);

    // A kinematic body follows its transform and reports that motion as its velocity.
    kinematic.transform().SetPosition({3.1f, 5.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(body.position().x, 3.1f, 1e-5f);
    // The transform moved 0.1 units within one step of 0.02 seconds, which is a speed of 5.
    EXPECT_NEAR(body.velocity().x, 0.1f / 0.02f, 1e-3f);
}

TEST_F(RigidBodyTest, MovingTheTransformTeleportsAndKeepsTheVelocity) {
    engine::GameObject& box = DynamicBox("Box", {0.0f, 5.0f, 0.0f});
    RigidBody& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    // Five steps at speed 1 bring the box to x = 0.1, so the body is already moving when its
    // transform is set by hand.
    Steps(5);
    box.transform().SetPosition({20.0f, 5.0f, 0.0f});
    Steps(1);
    // The jump lands at 20 and the same step then adds 1 * 0.02. Taken as motion, the 19.9 units
    // would have become a speed of 995.
    EXPECT_NEAR(box.transform().position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f);
}

TEST_F(RigidBodyTest, PoseIsWrittenBackUnderAParent) {
    engine::GameObject& parent = Make("Parent", {10.0f, 0.0f, 0.0f});
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    // The parent is turned about y, which leaves an offset along y alone, so the child starts at
    // (10, 5, 0) in the world. The simulation works in world space, and its result has to be
    // converted for a child with a moved and turned parent.
    engine::GameObject& child = world.Create("Child", parent);
    child.transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    child.AddComponent<engine::BoxCollider>();
    child.AddComponent<RigidBody>();
    Steps(10);
    const Vector3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_LT(p.y, 5.0f);
    EXPECT_NEAR(child.GetComponent<RigidBody>()->position().y, p.y, 1e-4f);
}

TEST_F(RigidBodyTest, VelocitySetWhileOutsideTheWorldIsKeptUntilItJoins) {
    engine::GameObject& box = DynamicBox("Box", {0.0f, 5.0f, 0.0f});
    RigidBody& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity({0.0f, 0.0f, 3.0f});
    box.SetActive(false);
    // Leaving the world puts it at rest; a pooled object shown again does not carry its old motion.
    EXPECT_EQ(body.velocity(), Vector3::zero);
    // Set while the object is inactive: this value, not the 3 along z from before, must be there
    // once the body joins again.
    body.SetVelocity({2.0f, 0.0f, 0.0f});
    box.SetActive(true);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-6f);
}

TEST_F(RigidBodyTest, BadMassesAreClampedWithALogLine) {
    struct Case {
        float mass;
        float expected;
    };
    // Zero rises to the minimum, a negative mass loses its sign (-2 becomes 2), and NaN falls back
    // to 1.
    const Case cases[] = {{0.0f, engine::kMinBodyMass}, {-2.0f, 2.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    Ground();
    for (const Case& c : cases) {
        // A fresh capture in each pass, so that a line logged for an earlier case cannot satisfy
        // this one.
        engine::LogCapture log;
        engine::GameObject& box = DynamicBox("Box", {0.0f, 2.0f, 0.0f});
        RigidBody& body = *box.GetComponent<RigidBody>();
        body.SetMass(c.mass);
        EXPECT_FLOAT_EQ(body.mass(), c.expected);
        EXPECT_TRUE(log.Contains("RigidBody on 'Box': mass")) << c.mass;
        // The step count checks that the replaced mass also simulates: even the lightest box has
        // to land and rest like a normal one.
        Steps(60);
        EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f) << c.mass;
        context().DestroyImmediate(box);
    }
    engine::LogCapture log;
    engine::GameObject& box = Make("Heavy", {0.0f, 3.0f, 0.0f});
    box.AddComponent<engine::BoxCollider>();
    // The mass may also arrive through the constructor, which has to clamp and log as SetMass
    // does.
    EXPECT_FLOAT_EQ(box.AddComponent<RigidBody>(0.0f).mass(), engine::kMinBodyMass);
    EXPECT_TRUE(log.Contains("RigidBody on 'Heavy': mass 0 must be above 0; using 0.001"));
}

TEST_F(RigidBodyTest, NotFinitePositionsAreLoggedOnceAndSkipped) {
    Ground();
    engine::GameObject& box = DynamicBox("Box", {0.0f, 2.0f, 0.0f});
    engine::GameObject& wall = Make("Wall", {5.0f, 0.0f, 0.0f});
    wall.AddComponent<engine::BoxCollider>();
    // Both objects take part in some steps with good positions first, so the bad values reach
    // colliders that physics already holds.
    Steps(5);
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    box.transform().SetPosition({nan, 0.0f, 0.0f});
    wall.transform().SetPosition({0.0f, std::numeric_limits<float>::infinity(), 0.0f});
    // Twenty steps see the same two bad positions, yet only two error lines may appear, one per
    // object.
    Steps(20);
    const auto errors = log.Lines(engine::LogLevel::Error);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(log.Contains("physics: 'Box' has a position, rotation or scale that is not finite"));
    EXPECT_TRUE(log.Contains("physics: 'Wall' has a position"));
    // A finite position again puts it back into play.
    box.transform().SetPosition({0.0f, 2.0f, 0.0f});
    Steps(100);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    // The probe reaches 0.1 around the centre of the resting box, so it stays 0.4 above the
    // ground. One hit also means that the wall, whose position is still infinite, is not found
    // here.
    const auto hits = physics().OverlapSphere({0.0f, 0.5f, 0.0f}, 0.1f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->name(), "Box");
}

TEST_F(RigidBodyTest, NotFiniteInputIsRefusedWithALogLine) {
    engine::GameObject& box = DynamicBox("Box", {0.0f, 5.0f, 0.0f});
    RigidBody& body = *box.GetComponent<RigidBody>();
    body.SetUseGravity(false);
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body.AddForce({nan, 0.0f, 0.0f}, ForceMode::Impulse);
    body.SetVelocity({0.0f, nan, 0.0f});
    body.AddExplosionForce(nan, Vector3::zero, 5.0f);
    // One line for each of the three refused calls. A component that is not finite is enough to
    // reject the whole vector.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 3u);
    // Stepping shows that nothing of the refused input was stored to be applied later.
    Steps(3);
    EXPECT_EQ(body.velocity(), Vector3::zero);
    EXPECT_TRUE(engine::IsFinite(box.transform().position()));
}

}  // namespace
}  // namespace physics_test
