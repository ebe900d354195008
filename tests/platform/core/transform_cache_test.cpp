// The cached world placement against one derived afresh from the local values, after each kind of change, and
// the world versions: changed for the transforms a change moves (whether or not they were read since), the same
// for all others.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/core/game_object.h"
#include "support/test_world.h"

using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Recurses up to the root and multiplies the local matrices on the way back, reading no cached
// world value. The parent's matrix stands on the left, so a point goes through the child's own
// placement first.
Matrix4x4 DerivedMatrix(const Transform& t) {
    const Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    return t.parent() ? DerivedMatrix(*t.parent()) * local : local;
}

// Normalizes after each product so that rounding doesn't build up with depth. A root's local
// rotation is returned as it is.
Quaternion DerivedRotation(const Transform& t) {
    return t.parent() ? (DerivedRotation(*t.parent()) * t.localRotation()).Normalized() : t.localRotation();
}

// Multiplies the scales axis by axis and leaves rotation out. For B that is (2, 2, 2) times (1, 3,
// 0.5), or (2, 6, 1).
Vector3 DerivedScale(const Transform& t) {
    return t.parent() ? Vector3::Scale(DerivedScale(*t.parent()), t.localScale()) : t.localScale();
}

// A  (root)            F  (root)
//   B                    G
//     C
//       D
//   E
struct Forest {
    // Makes each parent before its children, because make looks the parent up in objects and at
    // throws for a name not yet there. The map holds plain pointers, so the world has to outlive
    // the forest.
    explicit Forest(TestWorld& world) {
        auto make = [&](const char* name, const char* parent, Vector3 position, Vector3 euler, Vector3 scale) {
            GameObject& o = parent ? world.Create(name, *objects.at(parent)) : world.Create(name);
            o.transform().SetLocalPosition(position);
            o.transform().SetLocalEulerAngles(euler);
            o.transform().SetLocalScale(scale);
            objects[name] = &o;
        };
        make("A", nullptr, {1, 2, 3}, {0, 30, 0}, {2, 2, 2});
        // B lands at (1, 4, 3) in the world: A's (1, 2, 3) plus A's scale 2 times (0, 1, 0), which
        // A's turn around y leaves alone. Its uneven scale above the turned C skews the matrices
        // from C downwards.
        make("B", "A", {0, 1, 0}, {10, 0, 20}, {1, 3, 0.5f});
        make("C", "B", {2, 0, -1}, {0, -45, 0}, {1, 1, 1});
        make("D", "C", {0, 0, 4}, {5, 5, 5}, {0.5f, 0.5f, 0.5f});
        make("E", "A", {-3, 0, 0}, {0, 0, 0}, {1, 1, 1});
        make("F", nullptr, {10, 0, 0}, {0, 90, 0}, {1, 2, 1});
        make("G", "F", {0, 0, 1}, {0, 0, 0}, {1, 1, 1});
    }
    // Throws for an unknown name, so a misspelt name in a case can't quietly add an entry.
    Transform& operator[](const std::string& name) const { return objects.at(name)->transform(); }

    std::map<std::string, GameObject*> objects;
};

// Besides comparing, this reads the world values of each object in the map, so a change made after
// it meets placements that have already been asked for.
void ExpectMatchesDerived(const Forest& forest, const std::string& when) {
    for (const auto& [name, object] : forest.objects) {
        const Transform& t = object->transform();
        const Matrix4x4 expected = DerivedMatrix(t);
        const Matrix4x4 cached = t.localToWorldMatrix();
        // All 16 elements are compared because position, rotation and scale can't describe a
        // skewed matrix. ASSERT_NEAR returns from this function at the first bad element, so the
        // objects after it go unchecked, while the calling test runs on.
        for (int i = 0; i < 16; ++i)
            ASSERT_NEAR(cached.m[i], expected.m[i], 1e-4f) << name << " after " << when << ", element " << i;
        EXPECT_EQ(t.position(), expected.MultiplyPoint3x4(Vector3::zero)) << name << " after " << when;
        EXPECT_EQ(t.rotation(), DerivedRotation(t)) << name << " after " << when;
        EXPECT_EQ(t.lossyScale(), DerivedScale(t)) << name << " after " << when;
        EXPECT_EQ(t.TransformPoint({1, -2, 3}), expected.MultiplyPoint3x4({1, -2, 3})) << name << " after " << when;
        EXPECT_EQ(t.TransformVector({1, -2, 3}), expected.MultiplyVector({1, -2, 3})) << name << " after " << when;
    }
}

struct Case {
    const char* name;
    std::function<void(Forest&)> change;
    std::set<std::string> moved;  // the transforms whose world version must change
};

}  // namespace

TEST(TransformCache, EveryChangeReachesTheCachesBelowItAndNoOthers) {
    const Case cases[] = {
        {"a root moved",
         [](Forest& f) {
             f["A"].SetLocalPosition({0, 0, 0});
         },
         {"A", "B", "C", "D", "E"}},
        {"a middle turned", [](Forest& f) { f["B"].SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, {"B", "C", "D"}},
        {"a middle scaled unevenly",
         [](Forest& f) {
             f["B"].SetLocalScale({3, 0.25f, 1});
         },
         {"B", "C", "D"}},
        {"a leaf placed in the world",
         [](Forest& f) {
             f["D"].SetPosition({5, 5, 5});
         },
         {"D"}},
        {"a leaf turned in the world", [](Forest& f) { f["D"].SetRotation(Quaternion::Euler(0, 10, 0)); }, {"D"}},
        {"a parent and then its child moved",
         [](Forest& f) {
             // Nothing reads a placement between the two changes, so C is moved while B's change
             // is still waiting to be picked up below it.
             f["B"].SetLocalPosition({0, 2, 0});
             f["C"].Translate({1, 0, 0});
         },
         {"B", "C", "D"}},
        {"a child moved and then its parent",
         [](Forest& f) {
             // A turn in world space depends on the rotations above C at this moment. A's change
             // afterwards must still reach C and D.
             f["C"].Rotate({0, 15, 0}, engine::Space::World);
             f["A"].SetLocalEulerAngles({0, 0, 0});
         },
         {"A", "B", "C", "D", "E"}},
        {"the values it already has",
         [](Forest& f) {
             // Writes the current values back. The empty set below demands that no version
             // changes, so a setter has to notice equal values.
             for (const char* name : {"A", "B", "C", "D"}) {
                 Transform& t = f[name];
                 t.SetLocalPosition(t.localPosition());
                 t.SetLocalScale(t.localScale());
             }
         },
         {}},
        {"a reorder among siblings", [](Forest& f) { f["E"].SetAsFirstSibling(); }, {}},
        {"moved under another root, keeping the world placement",
         [](Forest& f) { f["C"].SetParent(&f["G"], true); },
         {"C", "D"}},
        {"moved under another root, keeping the local values",
         [](Forest& f) { f["C"].SetParent(&f["G"], false); },
         {"C", "D"}},
        {"moved to the scene root", [](Forest& f) { f["C"].SetParent(nullptr); }, {"C", "D"}},
        {"moved under a parent moved since it was read",
         [](Forest& f) {
             // G moves first and isn't read here, so the next line has to work out C's local
             // values from G's new place and not from the one read while building.
             f["G"].SetLocalPosition({0, 7, 0});
             f["C"].SetParent(&f["G"], true);
         },
         {"C", "D", "G"}},
        {"a root turned to look at a point",
         [](Forest& f) {
             f["F"].LookAt(Vector3{0, 5, 0});
         },
         {"F", "G"}},
    };
    // Each case gets a fresh world and forest, so no case sees the changes of another.
    for (const Case& c : cases) {
        TestWorld world;
        Forest forest(world);
        ExpectMatchesDerived(forest, "building");
        std::map<std::string, std::uint32_t> before;
        // Taken after the reads above and compared only for inequality, so a case that makes
        // several changes may raise a version more than once.
        for (const auto& [name, object] : forest.objects) before[name] = object->transform().worldVersion();
        const Vector3 worldC = forest["C"].position();
        const Quaternion rotationC = forest["C"].rotation();

        c.change(forest);

        ExpectMatchesDerived(forest, c.name);
        for (const auto& [name, object] : forest.objects) {
            const bool moved = object->transform().worldVersion() != before[name];
            EXPECT_EQ(moved, c.moved.count(name) == 1) << name << " after " << c.name;
        }
        // The check is chosen by the case's name: a case that is to be held to C's old position
        // and rotation needs this phrase in it.
        if (std::string(c.name).find("keeping the world placement") != std::string::npos) {
            EXPECT_EQ(forest["C"].position(), worldC);
            EXPECT_EQ(forest["C"].rotation(), rotationC);
        }
    }
}

// A subtree made from a template is attached with its local values: its caches start from where it lands, and a
// subtree moved out and back finds its new place.
TEST(TransformCache, TemplatesAndDetachedSubtreesLandWhereTheirParentsAre) {
    TestWorld world;
    Forest forest(world);
    world.context().templates().Register("Pair", [](GameObject& root) {
        root.transform().SetLocalPosition({0, 1, 0});
        root.context().CreateObject("Inner", &root.transform()).transform().SetLocalPosition({1, 0, 0});
    });
    GameObject& pair = world.context().Instantiate("Pair", &forest["D"]);
    // Adding both objects to the map brings them into ExpectMatchesDerived, which walks the map
    // and not the scene.
    forest.objects["Pair"] = &pair;
    forest.objects["Inner"] = &pair.transform().GetChild(0).gameObject();
    ExpectMatchesDerived(forest, "instantiating under a leaf");

    // Changes the shared ancestor A without a read before the move. With its local values kept,
    // Inner then sits at (-3, 0, 0) + (0, 1, 0) + (1, 0, 0) = (-2, 1, 0) in A's space.
    forest["A"].SetLocalScale({1, 1, 1});
    pair.transform().SetParent(&forest["E"], false);
    ExpectMatchesDerived(forest, "moving the template's copy under a sibling branch");
}
