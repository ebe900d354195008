#include <gtest/gtest.h>

#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class StepCounter : public engine::Behaviour {
public:
    int steps = 0;
    float stepDelta = 0;

protected:
    void OnPhysicsStep() override {
        ++steps;
        stepDelta = context().time().deltaTime();
    }
};

}  // namespace

TEST(Time, PhysicsStepsFollowAccumulatedScaledTime) {
    struct Case {
        double frameSeconds;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0 / 60.0, 1.0f, 60, 50},   // one second: fifty 0.02 s steps
        {1.0 / 50.0, 1.0f, 50, 50},   // exactly one step a frame, despite float rounding
        {1.0 / 60.0, 0.5f, 120, 50},  // slow motion halves the steps per real second
        {1.0 / 60.0, 0.0f, 30, 0},    // paused
        {0.25, 1.0f, 4, 32},          // long frames are capped at 8 steps each
    };
    for (const Case& c : cases) {
        TestWorld world(c.frameSeconds);
        world.context().time().SetTimeScale(c.timeScale);
        auto& counter = world.Create("Counter").AddComponent<StepCounter>();
        world.Step(1);  // the start phase comes after the first frame's physics
        counter.steps = 0;
        world.Step(c.frames);
        EXPECT_EQ(counter.steps, c.expectedSteps) << "frame " << c.frameSeconds << " scale " << c.timeScale;
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter.stepDelta, 0.02f);
        }
    }
}

TEST(Time, ScaledAndUnscaledClocks) {
    TestWorld world(0.1);
    engine::Time& time = world.context().time();
    time.SetTimeScale(0.5f);
    world.Step(10);
    EXPECT_NEAR(time.time(), 0.5, 1e-5);
    EXPECT_NEAR(time.unscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(time.realtimeSinceStartup(), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(time.frameCount(), 10);

    // A stall is clamped for scaled time but counted in real time.
    time.SetTimeScale(1.0f);
    world.context().Frame(5.0);
    EXPECT_NEAR(time.deltaTime(), 1.0 / 3.0, 1e-5);
    EXPECT_NEAR(time.unscaledTime(), 6.0, 1e-5);
    time.SetTimeScale(-1.0f);
    EXPECT_EQ(time.timeScale(), 0.0f);
}
