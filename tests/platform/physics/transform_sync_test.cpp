// Physics hands Bullet only the transforms that changed since the last sync. These cases move a collider in ways
// that touch no component of it (through an ancestor, a scale, a new parent, after physics wrote it back) and
// ask a query, which syncs first, where it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "physics_fixture.h"
#include "platform/physics/character_mover.h"

namespace physics_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

// One scene and one way of moving its collider. The loop at the end builds the scene, steps once,
// probes `before`, applies the change and then probes `after` and `left` with no further step, so
// only the sync inside the query can bring physics up to date.
struct SyncCase {
    const char* name;
    // Builds the scene; the collider looked for is on the object named "Target".
    std::function<void(TestWorld&)> build;
    // Runs after one physics step.
    std::function<void(TestWorld&)> change;
    Vector3 before;  // where it is found before the change
    Vector3 after;   // where it is found after it
    // Usually the same point as `before`, but in the mover case it is the spot the collider would
    // hold if the parent's move were missed.
    Vector3 left;    // where it is no longer found
};

// The result is dereferenced directly, so the name must belong to an object that the case has
// built.
GameObject& Find(TestWorld& world, const char* name) { return *world.context().scene().Find(name); }

// The probe has a radius of only 0.05, so it tells positions well apart. It compares names because
// other colliders, such as that of the parent body, may be hit as well.
bool FoundAt(TestWorld& world, const Vector3& point) {
    const auto hits = engine::PhysicsWorld::Of(world.context()).OverlapSphere(point, 0.05f);
    return std::any_of(hits.begin(), hits.end(), [](const engine::Collider* c) { return c->name() == "Target"; });
}

// Creates the object under its parent and places it in local space, so its world position is a sum
// along the chain of ancestors.
GameObject& Child(TestWorld& world, const char* name, GameObject& parent, const Vector3& local) {
    GameObject& o = world.Create(name, parent);
    o.transform().SetLocalPosition(local);
    return o;
}

}  // namespace

TEST(TransformSync, QueriesFindCollidersWhereverTheirTransformsWereMoved) {
    const SyncCase cases[] = {
        {"a static collider under a root that moves",
         [](TestWorld& w) {
             // Only the root will move. The target's own local position stays (2, 0, 0), and its
             // world position goes from (2, 0, 0) to (2, 0, 5).
             Child(w, "Target", MakeIn(w, "Root", {0, 0, 0}), {2, 0, 0}).AddComponent<engine::BoxCollider>();
         },
         [](TestWorld& w) {
             Find(w, "Root").transform().SetPosition({0, 0, 5});
         },
         {2, 0, 0},
         {2, 0, 5},
         {2, 0, 0}},
        {"a trigger on a kinematic body's child, the body's parent moving",
         [](TestWorld& w) {
             GameObject& body = Child(w, "Body", MakeIn(w, "Holder", {0, 0, 0}), {1, 0, 0});
             body.AddComponent<engine::RigidBody>().SetKinematic(true);
             // The offsets add up to (1, 0, 0) + (0, 1, 0) = (1, 1, 0). Two levels lie between the
             // moved holder and this collider, and the query has to report triggers too.
             Child(w, "Target", body, {0, 1, 0}).AddComponent<engine::BoxCollider>().SetTrigger(true);
         },
         [](TestWorld& w) {
             Find(w, "Holder").transform().SetLocalPosition({0, 0, -4});
         },
         {1, 1, 0},
         {1, 1, -4},
         {1, 1, 0}},
        {"a kinematic body moved through its parent",
         [](TestWorld& w) {
             GameObject& target = Child(w, "Target", MakeIn(w, "Holder", {0, 0, 0}), {3, 0, 0});
             target.AddComponent<engine::BoxCollider>();
             target.AddComponent<engine::RigidBody>().SetKinematic(true);
         },
         [](TestWorld& w) {
             // A quarter turn about z carries the offset (3, 0, 0) to (0, 3, 0), so a rotation
             // alone moves the body.
             Find(w, "Holder").transform().SetLocalEulerAngles({0, 0, 90});
         },
         {3, 0, 0},
         {0, 3, 0},
         {3, 0, 0}},
        {"a solid on a kinematic body's child, moved inside the body",
         [](TestWorld& w) {
             GameObject& body = MakeIn(w, "Body", {0, 0, 0});
             body.AddComponent<engine::RigidBody>().SetKinematic(true);
             body.AddComponent<engine::BoxCollider>();
             Child(w, "Target", body, {0, 2, 0}).AddComponent<engine::SphereCollider>(0.3f);
         },
         [](TestWorld& w) {
             // The body stays where it is; only the place of the sphere inside it changes, from 2
             // to 4 units up.
             Find(w, "Target").transform().SetLocalPosition({0, 4, 0});
         },
         {0, 2, 0},
         {0, 4, 0},
         {0, 2, 0}},
        {"a solid on a dynamic body's child, moved after physics wrote the body back",
         [](TestWorld& w) {
             GameObject& body = MakeIn(w, "Body", {0, 0, 0});
             body.AddComponent<engine::BoxCollider>();
             // Without gravity the step leaves the body at the origin, so the expected points stay
             // exact.
             body.AddComponent<engine::RigidBody>().SetUseGravity(false);
             Child(w, "Target", body, {0, 2, 0}).AddComponent<engine::SphereCollider>(0.3f);
         },
         [](TestWorld& w) {
             // The step before this has already written the body's pose to its transform. That
             // write must not hide a later change made by hand to the child.
             Find(w, "Target").transform().SetLocalPosition({2, 2, 0});
         },
         {0, 2, 0},
         {2, 2, 0},
         {0, 2, 0}},
        {"a dynamic body placed by hand after a step",
         [](TestWorld& w) {
             BallIn(w, "Target", {0, 5, 0}).GetComponent<engine::RigidBody>()->SetUseGravity(false);
         },
         [](TestWorld& w) {
             Find(w, "Target").transform().SetPosition({8, 5, 0});
         },
         {0, 5, 0},
         {8, 5, 0},
         {0, 5, 0}},
        {"a collider shrunk by its parent's scale",
         [](TestWorld& w) {
             Child(w, "Target", MakeIn(w, "Root", {0, 0, 0}), {0, 0, 0})
                 .AddComponent<engine::BoxCollider>(Vector3{2, 2, 2});
         },
         [](TestWorld& w) {
             // The box is 2 wide and reaches x = 1, so 0.8 lies inside it. At a scale of 0.25 it
             // reaches only 0.25: 0.2 is still inside, 0.8 no longer. The centre does not move, so
             // the scale by itself has to count as a change.
             Find(w, "Root").transform().SetLocalScale({0.25f, 0.25f, 0.25f});
         },
         {0.8f, 0, 0},
         {0.2f, 0, 0},
         {0.8f, 0, 0}},
        {"a collider moved under another object, keeping its local values",
         [](TestWorld& w) {
             MakeIn(w, "Target", {0, 0, 0}).AddComponent<engine::BoxCollider>();
             // The target later becomes a child of this object and keeps its local (0, 0, 0),
             // which puts it at (0, 0, 6) though none of its local values changed.
             MakeIn(w, "Other", {0, 0, 6});
         },
         [](TestWorld& w) { Find(w, "Target").transform().SetParent(&Find(w, "Other").transform(), false); },
         {0, 0, 0},
         {0, 0, 6},
         {0, 0, 0}},
        {"a character mover whose parent moves after the mover moved itself",
         [](TestWorld& w) {
             Child(w, "Target", MakeIn(w, "Platform", {0, 0, 0}), {0, 0, 0}).AddComponent<engine::CharacterMover>();
         },
         [](TestWorld& w) {
             Find(w, "Target").GetComponent<engine::CharacterMover>()->Move({0.5f, 0, 0});
             // Both moves have to add up: 0.5 along x from the mover itself and 10 along z from
             // the platform.
             Find(w, "Platform").transform().SetPosition({0, 0, 10});
         },
         {0, 0, 0},
         {0.5f, 0, 10},
         {0.5f, 0, 0}},
    };
    for (const SyncCase& c : cases) {
        // Each case gets its own world, since the names Target, Holder and Body are used again and
        // again.
        TestWorld world(0.02);
        c.build(world);
        // The step makes physics take in the collider at its first place. Without it, the change
        // could pass as part of the first placement.
        world.Step();
        EXPECT_TRUE(FoundAt(world, c.before)) << c.name << ": before the change";
        c.change(world);
        EXPECT_TRUE(FoundAt(world, c.after)) << c.name << ": after the change";
        EXPECT_FALSE(FoundAt(world, c.left)) << c.name << ": where it was";
    }
}

}  // namespace physics_test
