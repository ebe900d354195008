/*
 * Steps a small world to check that the component turns its object at `speed` degrees a second
 * about the chosen axis, holds while `stop` is set and uses the real frame time in slow motion.
 * The world is stepped before a starting rotation is recorded, and the angle is measured from
 * there.
 */
#include <gtest/gtest.h>

#include "platform/core/engine_context.h"
#include "platform/math/quaternion.h"
#include "props/base_rotation.h"
#include "support/test_world.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// The angle turned since `from`, in degrees.
float Turned(const engine::Transform& t, const Quaternion& from) { return Quaternion::Angle(from, t.localRotation()); }

}  // namespace

TEST(BaseRotation, SpinsAboutItsAxisAtItsSpeedAndHoldsWhileStopped) {
    testing_support::TestWorld world(0.02);  // one physics step a frame
    engine::GameObject& coin = world.Create("Coin");
    auto& spin = coin.AddComponent<BaseRotation>();
    spin.speed = 45.0f;
    spin.direction = DirectionEnum::X;
    world.Step();
    EXPECT_EQ(spin.vDir, Vector3(-1.0f, 0.0f, 0.0f));
    Quaternion from = coin.transform().localRotation();
    world.StepSeconds(1.0);
    // One step turns 45 * 0.02 = 0.9 degrees, so the tolerance of 1 allows for one step more or
    // less.
    EXPECT_NEAR(Turned(coin.transform(), from), 45.0f, 1.0f);
    EXPECT_LT((coin.transform().localRotation() * Vector3::up).z, -0.5f) << "about -x: its top tips backward";

    spin.stop = true;
    from = coin.transform().localRotation();
    world.StepSeconds(0.5);
    EXPECT_EQ(coin.transform().localRotation(), from);
    spin.stop = false;
    world.StepSeconds(1.0);
    EXPECT_NEAR(Turned(coin.transform(), from), 45.0f, 1.0f) << "resumes at the same speed";
}

TEST(BaseRotation, InSlowMotionEachPhysicsStepTurnsByTheRealFrameTime) {
    testing_support::TestWorld world(0.04);
    engine::GameObject& coin = world.Create("Coin");
    auto& spin = coin.AddComponent<BaseRotation>();
    spin.speed = 90.0f;
    world.context().time().SetTimeScale(0.5f);  // 0.02 s of game time a frame: one physics step each
    world.Step(2);
    const Quaternion from = coin.transform().localRotation();
    world.Step();
    // 3.6 degrees; with the scaled 0.02 s it would be 1.8.
    EXPECT_NEAR(Turned(coin.transform(), from), 90.0f * 0.04f, 0.05f);
}
