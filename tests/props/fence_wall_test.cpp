/*
 * Checks how FenceWall turns the points of a path into box-collider walls between neighbours. The
 * fixture gives a test a builder with an empty path; the test adds points, has the fence build,
 * then reads the walls back through the container child, the physics world or the callback of
 * CreateWall. Points must be in place before the build call, since the walls are made during that
 * call and no frames are stepped here.
 */
#include "props/fence_wall.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "platform/core/debug.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/physics_world.h"
#include "support/test_world.h"

namespace {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// A builder object with a FenceWall whose path is a child "Path" holding the given points.
class FenceWallTest : public ::testing::Test {
protected:
    // Must stay the first member: the references below are made from it in declaration order.
    testing_support::TestWorld world{0.02};
    engine::GameObject& builder = world.Create("Builder");
    engine::GameObject& path = world.Create("Path", builder);
    FenceWall& fence = builder.AddComponent<FenceWall>();

    void SetUp() override { fence.PathParent = engine::Handle<Transform>(path.transform()); }

    // Appends a point at a world position; the order of these calls is the order of the path.
    Transform& Point(const std::string& name, const Vector3& position) {
        engine::GameObject& point = world.Create(name, path);
        point.transform().SetPosition(position);
        return point.transform();
    }
    // Null as long as no build has made the container.
    Transform* Container() { return builder.transform().Find(FenceWall::kContainerName); }
    // A missing container reads as an empty list, so this does not tell a refused build from one
    // without walls.
    std::vector<std::string> WallNames() {
        std::vector<std::string> names;
        if (Transform* c = Container())
            for (int i = 0; i < c->childCount(); ++i) names.push_back(c->GetChild(i).name());
        return names;
    }
    // Builds one wall from a to b and answers it.
    engine::GameObject& Wall(const Vector3& a, const Vector3& b) {
        Transform& first = Point("A", a);
        Transform& second = Point("B", b);
        engine::GameObject* built = nullptr;
        // CreateWall hands the wall to the callback, which has to run before the call returns: the
        // lambda writes to a local that is read right after.
        fence.CreateWall(first, second, [&](engine::GameObject& wall) { built = &wall; });
        EXPECT_NE(built, nullptr);
        return *built;
    }
};

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// An open path of n points gives n - 1 walls and a closed one n, but two points give none, closed
// or not. With three closed points the last wall leads back from P2 to P0.
TEST_F(FenceWallTest, WallsPerPath) {
    struct Case {
        int points;
        bool close;
        std::vector<std::string> walls;
    };
    const std::vector<Case> cases = {
        {2, false, {}},
        {2, true, {}},
        {3, false, {"P0->P1", "P1->P2"}},
        {3, true, {"P0->P1", "P1->P2", "P2->P0"}},
        {4, false, {"P0->P1", "P1->P2", "P2->P3"}},
    };
    for (const Case& c : cases) {
        // Goes from the last child down, because destroying one at once shifts the index of those
        // behind it.
        for (int i = path.transform().childCount() - 1; i >= 0; --i)
            world.context().DestroyImmediate(path.transform().GetChild(i).gameObject());
        // The points zigzag so that no two coincide: (0,0,0), (10,0,5), (0,0,10) and so on.
        for (int i = 0; i < c.points; ++i)
            Point("P" + std::to_string(i), {static_cast<float>(i % 2) * 10.0f, 0.0f, static_cast<float>(i) * 5.0f});
        fence.IsClose = c.close;
        // One fence serves all the cases, so the list matches only if this call also drops the
        // walls of the case before.
        fence.CreateFenceWall();
        EXPECT_EQ(WallNames(), c.walls) << c.points << " points, close " << c.close;
    }
}

TEST_F(FenceWallTest, RebuildingReplacesTheWalls) {
    Point("P0", {0.0f, 0.0f, 0.0f});
    Point("P1", {10.0f, 0.0f, 0.0f});
    Point("P2", {10.0f, 0.0f, 10.0f});
    fence.CreateFenceWall();
    // No frame passes between the two builds, so the old container and its colliders must be gone
    // at once, not at the end of a frame.
    fence.CreateFenceWall();
    int containers = 0;
    // Counts the children instead of using Find, which would not reveal a second container of the
    // same name.
    for (int i = 0; i < builder.transform().childCount(); ++i)
        containers += builder.transform().GetChild(i).name() == FenceWall::kContainerName;
    EXPECT_EQ(containers, 1);
    EXPECT_EQ(WallNames().size(), 2u);
    // Three open points make two walls; colliders left over from the first build would make this
    // four.
    EXPECT_EQ(engine::PhysicsWorld::Of(world.context()).colliderCount(), 2u);
}

TEST_F(FenceWallTest, WithoutAPathNothingIsBuilt) {
    fence.PathParent.Reset();
    fence.CreateFenceWall();
    EXPECT_EQ(Container(), nullptr);
}

// The expected yaw is minus the asin of the z difference over the distance: from (0,0,0) to
// (6,0,8) the distance is 10 and asin(8/10) is 53.1301 degrees, so the yaw is -53.1301.
TEST_F(FenceWallTest, WallPlacementPerSegment) {
    struct Case {
        Vector3 a;
        Vector3 b;
        Vector3 position;
        float yaw;
        float length;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 0.0f, 10.0f},
        {{0, 0, 0}, {0, 0, 10}, {0, 0, 5}, -90.0f, 10.0f},
        {{10, 0, 0}, {0, 0, 0}, {5, 0, 0}, 0.0f, 10.0f},
        {{0, 0, 10}, {0, 0, 0}, {0, 0, 5}, 90.0f, 10.0f},
        {{0, 0, 0}, {6, 0, 8}, {3, 0, 4}, -53.1301f, 10.0f},
        // Points at different heights: an upright wall at the midpoint height; its length and the asin of its
        // yaw both use the three-dimensional distance.
        {{0, 0, 0}, {6, 8, 0}, {3, 4, 0}, 0.0f, 10.0f},
        {{0, 0, 0}, {0, 6, 8}, {0, 3, 4}, -53.1301f, 10.0f},
    };
    fence.Size = {1.5f, 4.0f};
    fence.BareSize = 0.5f;
    for (const Case& c : cases) {
        // Adds another "A" and "B" to the path in each case; that does no harm, as CreateWall is
        // given its two points directly.
        engine::GameObject& wall = Wall(c.a, c.b);
        ExpectNear(wall.transform().position(), c.position);
        EXPECT_LT(Quaternion::Angle(wall.transform().rotation(), Quaternion::Euler(0.0f, c.yaw, 0.0f)), 0.01f)
            << "yaw " << c.yaw;
        ExpectNear(wall.transform().up(), Vector3::up);
        // For points at one height the wall's length (its local x) lies along the segment.
        const Vector3 flat{c.b.x - c.a.x, 0.0f, c.b.z - c.a.z};
        if (c.a.y == c.b.y) {
            // Either direction along the segment will do: the third case runs toward -x with yaw
            // 0, so its dot product is -1.
            EXPECT_NEAR(std::fabs(Vector3::Dot(wall.transform().right(), flat.Normalized())), 1.0f, 1e-4f)
                << "yaw " << c.yaw;
        }
        const auto* box = wall.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        // Along local x the box is the distance plus BareSize, 10 + 0.5; Size gives the thickness
        // 1.5 on z and the height 4 on y. The centre is raised by half the height, so the wall
        // stands on its points.
        ExpectNear(box->size(), {c.length + 0.5f, 4.0f, 1.5f});
        ExpectNear(box->center(), {0.0f, 2.0f, 0.0f});
        EXPECT_EQ(wall.layer(), FenceWall::kWallLayer);
        // Called on its own, CreateWall puts the wall directly under the builder, not in the
        // container.
        EXPECT_EQ(wall.transform().parent(), &builder.transform());
        EXPECT_EQ(wall.name(), "A->B");
    }
}

// The walls take the world placement of the points, wherever the builder stands.
TEST_F(FenceWallTest, WallsKeepTheirWorldPlacementUnderAMovedBuilder) {
    // The builder is placed before the points are added; moving it afterwards would carry them
    // along, as the path is its child.
    builder.transform().SetPosition({100.0f, 2.0f, 0.0f});
    builder.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    builder.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Transform& p0 = Point("P0", {100.0f, 2.0f, 0.0f});
    Point("P1", {110.0f, 2.0f, 0.0f});
    Point("P2", {110.0f, 2.0f, 10.0f});
    fence.CreateFenceWall();
    Transform& first = Container()->GetChild(0);
    ExpectNear(first.position(), {105.0f, 2.0f, 0.0f});
    EXPECT_LT(Quaternion::Angle(first.rotation(), Quaternion::identity), 0.01f);
    // The builder is scaled by 2, so a world scale of one shows that the wall does not inherit it
    // and its box keeps its size in world units.
    ExpectNear(first.lossyScale(), Vector3::one);
    EXPECT_EQ(p0.parent(), &path.transform());
}

// With a distance of zero there is no direction to take a yaw from; the wall is still built, at
// the shared place.
TEST_F(FenceWallTest, PointsAtOnePlaceGiveAnUnturnedWallAndALogLine) {
    engine::LogCapture log;
    engine::GameObject& wall = Wall({1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f});
    ExpectNear(wall.transform().position(), {1.0f, 0.0f, 1.0f});
    EXPECT_LT(Quaternion::Angle(wall.transform().rotation(), Quaternion::identity), 0.01f);
    EXPECT_TRUE(log.Contains("FenceWall 'Builder': points 'A' and 'B' are at one place"));
}

// An author who keeps the path points in the builder's child "FenceWall" does not lose them to a rebuild.
TEST_F(FenceWallTest, APathInsideTheWallContainerIsKept) {
    engine::GameObject& other = world.Create("Other");
    // The path itself bears the container's name, so a rebuild that cleared that child would
    // destroy the points.
    engine::GameObject& points = world.Create(FenceWall::kContainerName, other);
    for (int i = 0; i < 3; ++i)
        world.Create("P" + std::to_string(i), points).transform().SetPosition({10.0f * i, 0.0f, 5.0f * (i % 2)});
    FenceWall& otherFence = other.AddComponent<FenceWall>();
    otherFence.PathParent = engine::Handle<Transform>(points.transform());
    // A handle, so that destroyed points would show up as null below instead of as a dangling
    // reference.
    const engine::Handle<Transform> kept = otherFence.PathParent;
    engine::LogCapture log;
    otherFence.CreateFenceWall();
    ASSERT_NE(kept.Get(), nullptr);
    EXPECT_EQ(kept.Get()->childCount(), 3);
    EXPECT_TRUE(log.Contains("FenceWall 'Other': its path 'FenceWall' lies in the child"));
    // The build is refused as a whole: no walls are made beside the kept points.
    EXPECT_EQ(engine::PhysicsWorld::Of(world.context()).colliderCount(), 0u);
}

TEST_F(FenceWallTest, BuiltWallsStopACharacter) {
    Point("P0", {-10.0f, 0.0f, 3.0f});
    Point("P1", {10.0f, 0.0f, 3.0f});
    Point("P2", {10.0f, 0.0f, 20.0f});
    fence.CreateFenceWall();
    engine::GameObject& player = world.Create("Player");
    auto& mover = player.AddComponent<engine::CharacterMover>(0.5f, 2.0f, Vector3{0.0f, 1.0f, 0.0f});
    mover.Move({0.0f, 0.0f, 10.0f});
    // The wall at z = 3 stops the move of 10 units early, by half the wall's thickness (0.5), the
    // character's radius (0.5) and the skin width.
    EXPECT_NEAR(player.transform().position().z, 3.0f - 0.5f - 0.5f - mover.skinWidth(), 0.01f);
}

TEST_F(FenceWallTest, GizmosDrawTheSegmentsWhenAsked) {
    Point("P0", {0.0f, 0.0f, 0.0f});
    Point("P1", {10.0f, 0.0f, 0.0f});
    Point("P2", {10.0f, 0.0f, 10.0f});
    fence.IsClose = true;
    int lines = 0;
    auto draw = [&](const Vector3&, const Vector3&) { ++lines; };
    // The lines come from the points alone, with no build before. While IsGizmos is off nothing is
    // drawn, so the 3 below counts the second call by itself.
    fence.OnDrawGizmos(draw);
    EXPECT_EQ(lines, 0);
    fence.IsGizmos = true;
    fence.OnDrawGizmos(draw);
    EXPECT_EQ(lines, 3);
}

}  // namespace
