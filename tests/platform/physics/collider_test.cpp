/*
 * Checks collider shapes on their own: the closest point under rotation, offset and scale, the
 * correction of unusable sizes, and membership in the physics world. The geometry tests change a
 * transform and query straight away with no step between, so the answers must follow the current
 * pose. The size and membership tests do run steps, to show that corrected shapes still carry
 * bodies and that destroyed ones are gone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "physics_fixture.h"
#include "platform/core/debug.h"
#include "platform/physics/capsule_collider.h"

namespace physics_test {
namespace {

using engine::Vector3;

class ColliderTest : public PhysicsTest {};

// Compares axis by axis; the label tells the cases apart, since every failure is reported from
// these same lines.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A 2 x 2 x 4 box with its centre 1 up, on an object at (10, 0, 0) turned 90 degrees: its long side runs
// along world x from 8 to 12, it spans y 0..2 and z -1..1.
TEST_F(ColliderTest, ClosestPointOnATurnedBox) {
    engine::GameObject& object = Make("Box", {10.0f, 0.0f, 0.0f});
    object.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& box = object.AddComponent<engine::BoxCollider>(Vector3{2.0f, 2.0f, 4.0f}, Vector3{0.0f, 1.0f, 0.0f});
    struct Case {
        const char* what;
        Vector3 point;
        Vector3 closest;
    };
    const Case cases[] = {
        {"inside", {11.0f, 1.5f, 0.5f}, {11.0f, 1.5f, 0.5f}},
        {"beyond the long end", {20.0f, 1.0f, 0.0f}, {12.0f, 1.0f, 0.0f}},
        {"beside", {9.0f, 1.0f, 5.0f}, {9.0f, 1.0f, 1.0f}},
        {"off a corner", {0.0f, -3.0f, -4.0f}, {8.0f, 0.0f, -1.0f}},
    };
    for (const Case& c : cases) ExpectNear(box.ClosestPoint(c.point), c.closest, c.what);

    // A 45 degree turn puts a corner on the x axis; scale stretches the box.
    object.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    // Depth 4 times 0.5 makes the box 2 x 2 seen from above, so its half diagonal is the square
    // root of 2 and the corner lies at x of about 11.41.
    object.transform().SetLocalScale({1.0f, 1.0f, 0.5f});
    box.SetSize({2.0f, 2.0f, 4.0f});
    ExpectNear(box.ClosestPoint({20.0f, 1.0f, 0.0f}), {10.0f + std::sqrt(2.0f), 1.0f, 0.0f}, "turned corner");
}

TEST_F(ColliderTest, ClosestPointOnSpheresAndCapsules) {
    engine::GameObject& ball = Make("Ball", {0.0f, 0.0f, 0.0f});
    ball.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
    auto& sphere = ball.AddComponent<engine::SphereCollider>(0.5f, Vector3{0.0f, 1.0f, 0.0f});
    // The scale of 2 is on x only, yet the point found along z is 1 away: the sphere stays round
    // and takes the larger scale instead of stretching.
    ExpectNear(sphere.ClosestPoint({0.0f, 1.0f, 5.0f}), {0.0f, 1.0f, 1.0f}, "sphere, radius scaled by 2");
    ExpectNear(sphere.ClosestPoint({0.2f, 1.2f, 0.0f}), {0.2f, 1.2f, 0.0f}, "inside the sphere");

    engine::GameObject& pole = Make("Pole", {5.0f, 0.0f, 0.0f});
    pole.transform().SetEulerAngles({0.0f, 0.0f, 90.0f});  // its y axis now lies along -x
    // Direction 1 is the local y axis. The height of 4 includes the round ends, so after the turn
    // the capsule covers x 3 to 7.
    auto& capsule = pole.AddComponent<engine::CapsuleCollider>(0.5f, 4.0f, 1);
    ExpectNear(capsule.ClosestPoint({5.0f, 3.0f, 0.0f}), {5.0f, 0.5f, 0.0f}, "capsule side");
    ExpectNear(capsule.ClosestPoint({0.0f, 0.0f, 0.0f}), {3.0f, 0.0f, 0.0f}, "capsule end");
}

TEST_F(ColliderTest, BadSizesAreClampedWithALogLine) {
    // Must exist before the colliders are added, because the constructor arguments already cause
    // log lines.
    engine::LogCapture log;
    engine::GameObject& a = Make("Flat", {0.0f, 0.0f, 0.0f});
    auto& flat = a.AddComponent<engine::BoxCollider>(Vector3{4.0f, 0.0f, -4.0f});
    // A negative extent keeps its magnitude, while zero is raised to the smallest allowed extent.
    EXPECT_EQ(flat.size(), (Vector3{4.0f, engine::kMinShapeExtent, 4.0f}));
    EXPECT_TRUE(
        log.Contains("BoxCollider on 'Flat': size (4, 0, -4) must be above 0 on every axis; using (4, 0.001, 4)"));

    engine::GameObject& b = Make("Dot", {3.0f, 0.0f, 0.0f});
    // NaN has no magnitude to keep, so the radius falls back to 0.5, whereas -1 below becomes 1.
    auto& dot = b.AddComponent<engine::SphereCollider>(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(dot.radius(), 0.5f);
    dot.SetRadius(-1.0f);
    EXPECT_FLOAT_EQ(dot.radius(), 1.0f);
    engine::GameObject& c = Make("Stick", {6.0f, 0.0f, 0.0f});
    // Both the height of 0 and the direction of 7 are unusable; the direction falls back to 1, the
    // y axis.
    auto& stick = c.AddComponent<engine::CapsuleCollider>(0.5f, 0.0f, 7);
    EXPECT_FLOAT_EQ(stick.height(), engine::kMinShapeExtent);
    EXPECT_EQ(stick.direction(), 1);
    // The five fit one line for the box despite its two bad axes, two for the sphere's radii and
    // two for the capsule.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 5u);

    // A world of such colliders steps, and bodies land on them.
    engine::GameObject& crate = DynamicBox("Crate", {0.0f, 3.0f, 0.0f});
    Steps(120);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    // Zero scale (a hidden model) is a legal, silent way to shrink a collider.
    b.transform().SetLocalScale(Vector3::zero);
    Steps(2);
    // The count is unchanged from before, so scaling to zero logged nothing.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 5u);
}

TEST_F(ColliderTest, ColliderLeavesTheWorldWhileDisabledOrInactive) {
    engine::GameObject& object = Make("Box", {0.0f, 0.0f, 0.0f});
    auto& box = object.AddComponent<engine::BoxCollider>();
    // The exact counts here rely on this test adding no ground or other collider.
    EXPECT_EQ(physics().colliderCount(), 1u);
    box.SetEnabled(false);
    EXPECT_FALSE(box.inWorld());
    EXPECT_TRUE(physics().OverlapSphere(Vector3::zero, 0.1f).empty());
    box.SetEnabled(true);
    object.SetActive(false);
    EXPECT_EQ(physics().colliderCount(), 0u);
    object.SetActive(true);
    EXPECT_EQ(physics().OverlapSphere(Vector3::zero, 0.1f).size(), 1u);
    context().Destroy(object);
    // The count is read only after a step, which gives the requested destruction time to take
    // effect.
    Steps(1);
    EXPECT_EQ(physics().colliderCount(), 0u);
}

}  // namespace
}  // namespace physics_test
