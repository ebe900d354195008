/*
 * Checks how a tween repeats: how many passes a loop count gives, how Yoyo mirrors a pass, and how
 * time left over at a pass end is carried on. Frame and pass lengths are chosen so that pass ends
 * fall on a frame, inside one, or several times within one. The step callback counts passes, while
 * the completion callback fires only for finite loops.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/transform_tweens.h"
#include "tween_world.h"

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::Transform;
using tween_testing::TweenWorld;

TEST(TweenLoops, CountsZeroAndOneMeanOnePassNegativeRepeatsWithoutEnd) {
    struct Case {
        int loops;
        int steps;
        int completions;
    };
    // The endless cases expect 20 steps because 10 s hold twenty passes of 0.5 s, and they are
    // still tweening afterwards.
    const Case cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {-1, 20, 0}, {-5, 20, 0}};
    for (const Case& c : cases) {
        TweenWorld w(0.1);
        Transform& mover = w.Make("Mover");
        const double made = w.now();
        std::vector<double> steps;
        int completions = 0;
        engine::TweenPositionAxis(mover, Axis::X, 1, 0.5f)
            .SetLoops(c.loops)
            .OnStepComplete([&] { steps.push_back(w.now() - made); })
            .OnComplete([&] { ++completions; });
        w.StepSeconds(10.0);
        SCOPED_TRACE(c.loops);
        ASSERT_EQ(static_cast<int>(steps.size()), c.steps);
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], 0.5 * static_cast<double>(i + 1), 1e-6);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(w.tweens().IsTweening(mover), c.loops < 0);
    }
}

TEST(TweenLoops, YoyoPlaysBackAndEndsOnTheStartValue) {
    TweenWorld w(0.25);
    Transform& mover = w.Make("Mover");
    engine::TweenLocalPositionAxis(mover, Axis::X, 1, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    std::vector<float> xs;
    for (int i = 0; i < 9; ++i) {
        w.Step(1);
        xs.push_back(mover.localPosition().x);
    }
    const std::vector<float> expected = {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f};
    // Exact comparison works because multiples of 0.25 have exact binary forms. The ninth frame
    // shows that the ended tween rests on its start value.
    EXPECT_EQ(xs, expected);
}

TEST(TweenLoops, YoyoMirrorsTheEaseInTime) {
    TweenWorld w(0.25);
    Transform& mover = w.Make("Mover");
    engine::TweenLocalPositionAxis(mover, Axis::X, 1, 1.0f).SetEase(Ease::InQuad).SetLoops(-1, LoopType::Yoyo);
    w.Step(1);
    const float forward = mover.localPosition().x;
    w.Step(6);  // 0.25 s before the end of the way back
    // After 7 frames the way back is 0.75 s old, so the ease is read at 0.25 and gives 0.0625.
    // Easing the way back afresh would give 1 - 0.75 * 0.75 = 0.4375 instead.
    EXPECT_FLOAT_EQ(mover.localPosition().x, forward);
    EXPECT_FLOAT_EQ(forward, 0.0625f);
}

TEST(TweenLoops, RestartCarriesTheRestOfAFrameIntoTheNextPass) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    int steps = 0;
    engine::TweenLocalPositionAxis(mover, Axis::X, 1, 0.25f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] {
        ++steps;
    });
    w.Step(3);
    EXPECT_EQ(steps, 1);
    // 0.3 s less one pass of 0.25 s leaves 0.05 s, a fifth of the next pass.
    EXPECT_NEAR(mover.localPosition().x, 0.2f, 1e-5f) << "0.05 s into the second pass";
    w.Step(97);
    EXPECT_EQ(steps, 40) << "ten seconds hold forty passes: no drift";
}

TEST(TweenLoops, AFrameLongerThanSeveralPassesRunsThemAll) {
    TweenWorld w(0.1);
    // The limit on a frame's delta time is raised first, so that the long frame below is not cut
    // short before it covers the 0.5 s of all five passes.
    w.context().time().SetMaximumDeltaTime(10.0f);
    Transform& mover = w.Make("Mover");
    int steps = 0;
    int completions = 0;
    engine::TweenLocalPositionAxis(mover, Axis::X, 1, 0.1f)
        .SetLoops(5)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completions; });
    w.context().Frame(1.0);
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mover.localPosition().x, 1.0f);
}

TEST(TweenLoops, AnEndlessTweenOfNoLengthTakesOnePassPerFrame) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    int steps = 0;
    // A pass without length uses up no time, so carrying the rest of the frame onward would go on
    // forever; one pass per frame is the bound.
    engine::TweenLocalPositionAxis(mover, Axis::X, 1, 0.0f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    w.Step(10);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(mover.localPosition().x, 1.0f);
}
