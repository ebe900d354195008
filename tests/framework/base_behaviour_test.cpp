#include <gtest/gtest.h>

#include "framework/base_behaviour.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class Holder : public BaseBehaviour {};

}  // namespace

TEST(BaseBehaviour, DelayToInvokeWaitsScaledSecondsOnTheBehaviourItIsStartedOn) {
    TestWorld world(0.1);
    world.context().time().SetTimeScale(0.5f);
    auto& holder = world.Create("Holder").AddComponent<Holder>();
    int calls = 0;
    double calledAt = -1;
    engine::Routine delayed = BaseBehaviour::DelayToInvoke(
        [&] {
            ++calls;
            calledAt = world.context().time().unscaledTimeAsDouble();
        },
        0.5f);
    world.Step(5);
    EXPECT_EQ(calls, 0) << "nothing runs until it is started";

    holder.StartCoroutine(std::move(delayed));
    world.Step(20);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(calledAt, 0.5 + 1.0, 1e-6) << "half a scaled second at half speed";

    holder.StartCoroutine(BaseBehaviour::DelayToInvoke({}, 0.1f));  // no action: waits, then does nothing
    world.Step(5);
    EXPECT_EQ(calls, 1);
}

TEST(BaseBehaviour, DelayToInvokeStopsWithItsObject) {
    TestWorld world(0.1);
    auto& holder = world.Create("Holder").AddComponent<Holder>();
    int calls = 0;
    holder.StartCoroutine(BaseBehaviour::DelayToInvoke([&] { ++calls; }, 0.3f));
    world.Step(1);
    holder.gameObject().SetActive(false);
    holder.gameObject().SetActive(true);
    world.Step(10);
    EXPECT_EQ(calls, 0);
}
