/*
 * Checks how an explosion's push on a rigid body depends on distance, radius, upwards modifier,
 * force mode and mass. Each body gets one AddExplosionForce call and its velocity is compared with
 * the expected value. Velocity changes and impulses show at once, a plain force only after a step.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::RigidBody;
using engine::Vector3;

class ExplosionTest : public PhysicsTest {
protected:
    // Gravity is off so that, where a test steps the world, the push alone can change the
    // velocity.
    RigidBody& FloatingBody(const Vector3& position, float mass = 1.0f) {
        RigidBody& body = *DynamicBox("Body", position, mass).GetComponent<RigidBody>();
        body.SetUseGravity(false);
        return body;
    }
};

// The push falls off linearly with the distance from the centre and ends at the radius.
TEST_F(ExplosionTest, LinearFallOffAndCutOffAtTheRadius) {
    struct Case {
        float distance;
        float speed;
    };
    // Within the radius the speed is 10 * (1 - distance / 10), so 2.5 gives 7.5; beyond it the
    // same formula would go negative, at 40 to -30.
    const Case cases[] = {{2.5f, 7.5f}, {5.0f, 5.0f}, {7.5f, 2.5f}, {10.0f, 0.0f}, {10.5f, 0.0f}, {40.0f, 0.0f}};
    for (const Case& c : cases) {
        RigidBody& body = FloatingBody({c.distance, 0.0f, 0.0f}, 3.0f);
        body.AddExplosionForce(10.0f, Vector3::zero, 10.0f, 0.0f, ForceMode::VelocityChange);
        EXPECT_NEAR(body.velocity().x, c.speed, 1e-4f) << "at " << c.distance;
        EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f);
        // The reference body must not be used after this.
        context().DestroyImmediate(body.gameObject());
    }
}

TEST_F(ExplosionTest, RadiusZeroMeansNoFallOff) {
    RigidBody& near = FloatingBody({0.0f, 0.0f, 1.0f});
    RigidBody& far = FloatingBody({0.0f, 0.0f, 80.0f});
    near.AddExplosionForce(4.0f, Vector3::zero, 0.0f, 0.0f, ForceMode::VelocityChange);
    far.AddExplosionForce(4.0f, Vector3::zero, 0.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(near.velocity().z, 4.0f, 1e-5f);
    EXPECT_NEAR(far.velocity().z, 4.0f, 1e-5f);
}

// An upwards modifier of 100 lowers the centre the direction is taken from: the push is nearly straight up,
// while its strength still falls off with the real distance.
TEST_F(ExplosionTest, UpwardsModifierPushesNearlyStraightUp) {
    RigidBody& body = FloatingBody({1.0f, 0.0f, 0.5f});
    body.AddExplosionForce(9.0f, Vector3::zero, 3.0f, 100.0f, ForceMode::VelocityChange);
    const Vector3 v = body.velocity();
    const float distance = Vector3{1.0f, 0.0f, 0.5f}.Magnitude();
    EXPECT_NEAR(v.Magnitude(), 9.0f * (1.0f - distance / 3.0f), 1e-4f);
    // Seen from 100 below, the body is only 1.118 to the side: an angle of about 0.64 degrees.
    EXPECT_LT(Vector3::Angle(v, Vector3::up), 1.0f);
    EXPECT_GT(v.x, 0.0f);
}

TEST_F(ExplosionTest, ModesUseTheMassAsForcesDo) {
    RigidBody& impulse = FloatingBody({2.0f, 0.0f, 0.0f}, 4.0f);
    impulse.AddExplosionForce(8.0f, Vector3::zero, 4.0f, 0.0f, ForceMode::Impulse);
    EXPECT_NEAR(impulse.velocity().x, 8.0f * 0.5f / 4.0f, 1e-5f);

    RigidBody& force = FloatingBody({-2.0f, 0.0f, 0.0f}, 4.0f);
    force.AddExplosionForce(8.0f, Vector3::zero, 4.0f);
    EXPECT_EQ(force.velocity().x, 0.0f);  // a force acts over the next step
    Steps(1);
    // Half the radius away leaves 4 of the 8; on mass 4 for 0.02 s that adds 0.02, towards -x.
    EXPECT_NEAR(force.velocity().x, -8.0f * 0.5f / 4.0f * 0.02f, 1e-6f);
}

TEST_F(ExplosionTest, BodyAtTheCentreIsPushedUpAndKinematicBodiesAreNot) {
    RigidBody& centre = FloatingBody({3.0f, 1.0f, 0.0f});
    // With the body exactly on the centre there is no direction to push along, so up is taken, at
    // full strength.
    centre.AddExplosionForce(5.0f, {3.0f, 1.0f, 0.0f}, 2.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(centre.velocity().y, 5.0f, 1e-5f);

    RigidBody& kinematic = FloatingBody({1.0f, 0.0f, 0.0f});
    kinematic.SetKinematic(true);
    kinematic.AddExplosionForce(5.0f, Vector3::zero, 2.0f, 0.0f, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_EQ(kinematic.velocity(), Vector3::zero);
}

}  // namespace
}  // namespace physics_test
