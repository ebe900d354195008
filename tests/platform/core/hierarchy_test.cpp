/*
 * Covers the transform tree and the look-ups that run over it: search order, inactive branches,
 * reparenting, layers, directions and conversion between local and world space. The expected
 * vectors are worked out by hand for simple turns, while the general case is checked against the
 * composed matrix. Refused operations are expected to leave the state as it was and write a log
 * line, which LogCapture picks up.
 */
#include <gtest/gtest.h>

#include "platform/core/debug.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

class Marker : public engine::Behaviour {};
class OtherMarker : public engine::Behaviour {};

std::vector<std::string> Names(const std::vector<Marker*>& markers) {
    std::vector<std::string> names;
    for (auto* m : markers) names.push_back(m->name());
    return names;
}

// Root
//   A (inactive)
//     A1
//   B
//     B1
//       B11
//   C
struct Tree {
    // Builds the tree above with one Marker on each object. A is switched off last, after the
    // markers are in place, so the markers under it were added while it was active.
    explicit Tree(TestWorld& world) {
        root = &world.Create("Root");
        GameObject& a = world.Create("A", *root);
        world.Create("A1", a);
        GameObject& b = world.Create("B", *root);
        GameObject& b1 = world.Create("B1", b);
        world.Create("B11", b1);
        world.Create("C", *root);
        for (const char* path : {"", "A", "A/A1", "B", "B/B1", "B/B1/B11", "C"}) {
            // The empty path stands for the root itself; the others are searched from the root
            // down.
            engine::Transform* t = *path ? root->transform().Find(path) : &root->transform();
            t->gameObject().AddComponent<Marker>();
        }
        a.SetActive(false);
    }
    GameObject* root;
};

}  // namespace

TEST(Hierarchy, LookUpsFollowHierarchyOrderAndSkipInactiveUnlessAsked) {
    TestWorld world;
    Tree tree(world);
    // Parents come before their children and siblings keep their creation order. A1 is left out
    // although its own flag is on, because A above it is off.
    EXPECT_EQ(Names(tree.root->GetComponentsInChildren<Marker>()),
              (std::vector<std::string>{"Root", "B", "B1", "B11", "C"}));
    EXPECT_EQ(Names(tree.root->GetComponentsInChildren<Marker>(true)),
              (std::vector<std::string>{"Root", "A", "A1", "B", "B1", "B11", "C"}));
    EXPECT_EQ(tree.root->GetComponentInChildren<OtherMarker>(true), nullptr);

    GameObject& a1 = tree.root->transform().Find("A/A1")->gameObject();
    EXPECT_TRUE(a1.activeSelf());
    EXPECT_FALSE(a1.activeInHierarchy());
    // The upward search starts at the object itself, and here it finds a marker on an inactive
    // object.
    EXPECT_EQ(a1.GetComponentInParent<Marker>()->name(), "A1");
    EXPECT_EQ(tree.root->transform().Find("B/Missing"), nullptr);
    EXPECT_EQ(world.context().scene().Find("A1"), nullptr) << "scene search sees active objects only";
    EXPECT_EQ(world.context().scene().Find("B11")->name(), "B11");
}

TEST(Hierarchy, ReparentingKeepsOrResetsTheWorldPlacement) {
    TestWorld world;
    GameObject& parent = world.Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = world.Create("Child");
    child.transform().SetPosition({10, 0, 4});

    child.transform().SetParent(&parent.transform());
    EXPECT_EQ(child.transform().position(), Vector3(10, 0, 4));
    // World scale is kept as well: under a parent scaled by 2, that takes a local scale of 0.5.
    EXPECT_EQ(child.transform().lossyScale(), Vector3(1, 1, 1));
    // 4 ahead in the world is 2 units to the parent's left (-x) in its rotated, doubled frame.
    EXPECT_EQ(child.transform().localPosition(), Vector3(-2, 0, 0));

    GameObject& other = world.Create("Other");
    other.transform().SetLocalPosition({1, 0, 0});
    // With false, the local values stay and the world placement changes. One unit along the
    // parent's x axis is doubled by its scale, and that axis points to world -z after the 90
    // degree turn, so the object lands at z = -2.
    other.transform().SetParent(&parent.transform(), false);
    EXPECT_EQ(other.transform().localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(other.transform().position(), Vector3(10, 0, -2));
    EXPECT_EQ(other.transform().forward(), Vector3(1, 0, 0));

    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.transform().position(), Vector3(10, 0, 4));
    EXPECT_EQ(child.transform().parent(), nullptr);
}

TEST(Hierarchy, MovingUnderAnInactiveParentDisablesAndACycleIsRefused) {
    TestWorld world;
    engine::LogCapture capture;
    GameObject& hidden = world.Create("Hidden");
    hidden.SetActive(false);
    GameObject& mover = world.Create("Mover");
    auto& marker = mover.AddComponent<Marker>();
    EXPECT_TRUE(marker.isActiveAndEnabled());
    // The marker's own object is still switched on; the inactive parent alone is enough to disable
    // it.
    mover.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(marker.isActiveAndEnabled());

    // Mover is already a child of Hidden, so this would close a loop. The call is refused and
    // Hidden stays a root.
    hidden.transform().SetParent(&mover.transform());
    EXPECT_EQ(hidden.transform().parent(), nullptr);
    EXPECT_TRUE(capture.Contains("its own descendant"));
}

TEST(Hierarchy, LayersAreChecked) {
    TestWorld world;
    engine::LogCapture capture;
    GameObject& object = world.Create("Object");
    object.SetLayer(9);
    // Layers run from 0 to 31, so 32 is the first value refused and the layer stays at 9.
    object.SetLayer(32);
    EXPECT_EQ(object.layer(), 9);
    EXPECT_TRUE(capture.Contains("outside 0..31"));
}

TEST(Hierarchy, LookAtAndLocalDirections) {
    TestWorld world;
    engine::Transform& t = world.Create("Looker").transform();
    t.SetPosition({0, 0, 0});
    t.LookAt(Vector3(5, 0, 0));
    EXPECT_EQ(t.forward(), Vector3(1, 0, 0));
    EXPECT_EQ(t.right(), Vector3(0, 0, -1));
    EXPECT_EQ(t.up(), Vector3(0, 1, 0));
    // Moves along the object's own axes: two units forward are two units along world x, since it
    // now looks that way.
    t.Translate({0, 0, 2});
    EXPECT_EQ(t.position(), Vector3(2, 0, 0));
    // The point is 3 along world z from the object, whose right axis points to world -z, so it
    // lies at -3 on the local x axis.
    EXPECT_EQ(t.InverseTransformPoint({2, 0, 3}), Vector3(-3, 0, 0));
}

TEST(Hierarchy, PointConversionsAgreeWithTheComposedMatrices) {
    TestWorld world;
    GameObject& a = world.Create("A");
    a.transform().SetLocalPosition({1, 2, 3});
    a.transform().SetLocalRotation(Quaternion::Euler(10, 70, -30));
    // Uneven scales under rotated parents are the hard case, because the order in which scale,
    // rotation and offset are applied then changes the result.
    a.transform().SetLocalScale({2, 0.5f, 3});
    GameObject& b = world.Create("B", a);
    b.transform().SetLocalPosition({-4, 1, 0.5f});
    b.transform().SetLocalRotation(Quaternion::Euler(-45, 15, 80));
    b.transform().SetLocalScale({1, 4, 0.25f});
    GameObject& c = world.Create("C", b);
    c.transform().SetLocalPosition({0.3f, -2, 7});

    const engine::Matrix4x4 m = b.transform().localToWorldMatrix();
    for (const Vector3 p : {Vector3(0, 0, 0), Vector3(1, -2, 3), Vector3(-5, 0.5f, 9)}) {
        EXPECT_EQ(b.transform().TransformPoint(p), m.MultiplyPoint3x4(p));
        // Going to world space and back has to return the starting point.
        EXPECT_EQ(b.transform().InverseTransformPoint(m.MultiplyPoint3x4(p)), p);
        EXPECT_EQ(b.transform().TransformVector(p), m.MultiplyVector(p));
    }
    const Vector3 world0 = c.transform().position();
    // The world position has to be turned into a local one through both ancestors, each rotated
    // and unevenly scaled, and must read back unchanged.
    c.transform().SetPosition(world0 + Vector3(1, 1, 1));
    EXPECT_EQ(c.transform().position(), world0 + Vector3(1, 1, 1));
}

namespace {

class Shape : public engine::Behaviour {};
class Round final : public Shape {};
class Square final : public Shape {};

}  // namespace

// Final classes are told apart by the kind each component records of its own class; bases still match every
// class below them; the transform is found like any component.
TEST(GetComponent, FindsExactFinalClassesAndEveryClassBelowABase) {
    TestWorld world;
    GameObject& o = world.Create("Shapes");
    Square& square = o.AddComponent<Square>();
    Round& round = o.AddComponent<Round>();
    EXPECT_EQ(o.GetComponent<Round>(), &round);
    EXPECT_EQ(o.GetComponent<Square>(), &square);
    // Both components match the base class; the one added first is returned.
    EXPECT_EQ(o.GetComponent<Shape>(), &square);
    EXPECT_EQ(o.GetComponents<Shape>().size(), 2u);
    EXPECT_EQ(o.GetComponent<engine::Transform>(), &o.transform());
    EXPECT_EQ(o.GetComponent<engine::Behaviour>(), &square);
    EXPECT_EQ(o.GetComponent<Marker>(), nullptr);
}
