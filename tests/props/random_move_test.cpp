/*
 * Follows a RandomMove walker from 2 units off its parent's origin to its arrival, checking pace,
 * facing and rest.
 */
#include <gtest/gtest.h>

#include "platform/math/quaternion.h"
#include "props/random_move.h"
#include "support/test_world.h"

using engine::Vector3;

TEST(RandomMove, WalksToItsParentsOriginAtASteadySpeedAndStaysThere) {
    testing_support::TestWorld world(0.1);
    engine::GameObject& parent = world.Create("Parent");
    // The parent is moved and turned so that a walk in world space would fail the local
    // expectations.
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    engine::GameObject& walker = world.Create("Walker", parent);
    walker.transform().SetLocalPosition({0, 0, 2});
    walker.AddComponent<RandomMove>();

    world.Step(1);  // the walk starts in the first frame
    EXPECT_EQ(walker.transform().localRotation() * Vector3::forward, Vector3(0, 0, 1))
        << "facing from the target toward itself";
    world.StepSeconds(2.0);
    // 2 - 2 s * 0.5 = 1; the tolerance leaves room for one frame's step of 0.05.
    EXPECT_NEAR(walker.transform().localPosition().z, 1.0f, 0.06f) << "halfway after half the time";
    world.StepSeconds(2.0);
    EXPECT_EQ(walker.transform().localPosition(), Vector3::zero) << "2 units at 0.5 units a second";
    const engine::Quaternion facing = walker.transform().localRotation();
    world.Step(20);
    EXPECT_EQ(walker.transform().localPosition(), Vector3::zero);
    EXPECT_EQ(walker.transform().localRotation(), facing) << "at the target it keeps its facing";
}
