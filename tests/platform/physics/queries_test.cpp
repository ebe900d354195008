/*
 * Checks which colliders the physics world's sphere overlaps and raycasts find, and how layer
 * masks and the trigger setting filter them. No test here steps the world: a query made right
 * after objects are built, moved or put on another layer must already see them as they are.
 * Results are mostly compared by the name of the object that carries the collider, which tells the
 * parts of one body apart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_mover.h"

namespace physics_test {
namespace {

using engine::QueryTriggers;
using engine::Vector3;

class QueriesTest : public PhysicsTest {
protected:
    // Keeps order and repeats, so comparing with a list also catches a collider returned twice or
    // in another order.
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
        std::vector<std::string> names;
        for (const auto* c : colliders) names.push_back(c->name());
        return names;
    }
};

// An enemy built of several colliders (on a body and on its children, one a trigger) is found in full,
// each collider once.
TEST_F(QueriesTest, OverlapSphereFindsEveryColliderOfAnObject) {
    engine::GameObject& enemy = Make("Enemy", {3.0f, 0.0f, 0.0f});
    enemy.AddComponent<engine::RigidBody>().SetKinematic(true);
    enemy.AddComponent<engine::BoxCollider>().SetTrigger(true);
    engine::GameObject& head = world.Create("Head", enemy);
    head.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    head.AddComponent<engine::SphereCollider>(0.3f);
    engine::GameObject& legs = world.Create("Legs", enemy);
    legs.AddComponent<engine::CapsuleCollider>(0.3f, 1.0f);
    Make("Far", {30.0f, 0.0f, 0.0f}).AddComponent<engine::BoxCollider>();

    const auto all = physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 4.0f);
    EXPECT_EQ(Names(all), (std::vector<std::string>{"Enemy", "Head", "Legs"}));
    const auto solids =
        physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 4.0f, engine::PhysicsWorld::kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(Names(solids), (std::vector<std::string>{"Head", "Legs"}));
    // Only the head changes layer; the mask with bit 9 cleared drops it and keeps its parent and
    // sibling.
    head.SetLayer(9);
    const auto masked = physics().OverlapSphere({0.0f, 0.0f, 0.0f}, 4.0f, ~(1u << 9));
    EXPECT_EQ(Names(masked), (std::vector<std::string>{"Enemy", "Legs"}));

    // The null already in the list shows that this overload appends: it returns the 1 collider
    // added, while the size becomes 2.
    std::vector<engine::Collider*> appended{nullptr};
    EXPECT_EQ(physics().OverlapSphere({3.0f, 1.0f, 0.0f}, 0.1f, appended), 1);  // the head alone
    EXPECT_EQ(appended.size(), 2u);
}

// The test is against the shapes, not their bounding boxes, and against transforms as they are now.
TEST_F(QueriesTest, OverlapSphereUsesTheExactShapeWhereItIsNow) {
    engine::GameObject& box = Make("Turned", {0.0f, 0.0f, 0.0f});
    box.transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    box.AddComponent<engine::BoxCollider>(Vector3{2.0f, 2.0f, 2.0f});
    // (1.2, 0, 1.2) is inside the box's bounds but outside the turned box itself.
    EXPECT_TRUE(physics().OverlapSphere({1.2f, 0.0f, 1.2f}, 0.2f).empty());
    // Turned by 45 degrees, the box reaches sqrt(2), about 1.41, along x, so 1.2 is inside.
    EXPECT_EQ(physics().OverlapSphere({1.2f, 0.0f, 0.0f}, 0.2f).size(), 1u);
    box.transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(physics().OverlapSphere({1.2f, 0.0f, 0.0f}, 0.2f).empty());
    EXPECT_EQ(physics().OverlapSphere({10.0f, 0.0f, 0.0f}, 0.1f).size(), 1u);

    engine::GameObject& player = Make("Player", {-5.0f, 0.0f, 0.0f});
    player.AddComponent<engine::CharacterMover>(0.5f, 2.0f);
    // The mover's radius of 0.5 ends at z = 0.5, and the query sphere starts at 0.4.
    EXPECT_EQ(Names(physics().OverlapSphere({-5.0f, 0.0f, 0.6f}, 0.2f)), std::vector<std::string>{"Player"});
}

TEST_F(QueriesTest, RaycastFindsTheNearestColliderAlongTheRay) {
    Make("Near", {5.0f, 0.0f, 0.0f}).AddComponent<engine::BoxCollider>();
    Make("Far", {9.0f, 0.0f, 0.0f}).AddComponent<engine::BoxCollider>();
    Trigger("Mist", {2.0f, 0.0f, 0.0f});
    engine::GameObject& body = Make("Body", {5.0f, 4.0f, 0.0f});
    body.AddComponent<engine::RigidBody>().SetKinematic(true);
    engine::GameObject& arm = world.Create("Arm", body);
    arm.transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    arm.AddComponent<engine::SphereCollider>(0.5f);
    engine::GameObject& torso = world.Create("Torso", body);
    torso.AddComponent<engine::SphereCollider>(0.5f);

    engine::RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(Vector3::zero, Vector3::right, 100.0f, &hit));
    // Mist is a trigger and stands before Near, so the default query stops at it.
    EXPECT_EQ(hit.collider()->name(), "Mist");
    ASSERT_TRUE(physics().Raycast(Vector3::zero, Vector3::right, 100.0f, &hit, engine::PhysicsWorld::kAllLayers,
                                  QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider()->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // Near's face at 4.5 lies beyond a length of 4; the hit pointer may be null when only the yes
    // or no matters.
    EXPECT_FALSE(physics().Raycast(Vector3::zero, Vector3::right, 4.0f, nullptr, engine::PhysicsWorld::kAllLayers,
                                   QueryTriggers::Ignore));
    // The parts of a body are told apart.
    ASSERT_TRUE(physics().Raycast({5.0f, 4.0f, 10.0f}, Vector3::back, 100.0f, &hit));
    // From z = 10 the ray meets the arm at z = 2.5 before it could reach the torso; from the other
    // side the torso comes first.
    EXPECT_EQ(hit.collider()->name(), "Arm");
    ASSERT_TRUE(physics().Raycast({5.0f, 4.0f, -10.0f}, Vector3::forward, 100.0f, &hit));
    EXPECT_EQ(hit.collider()->name(), "Torso");
    EXPECT_FALSE(physics().Raycast(Vector3::zero, Vector3::up, 100.0f, &hit));
}

}  // namespace
}  // namespace physics_test
