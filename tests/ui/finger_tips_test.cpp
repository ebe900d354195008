/*
 * Steps a test world and checks where two tutorial hands are at given times: one loops along
 * curves laid through its sibling points, the other swings between two x positions. A press hides
 * the parent of either hand. Presses are queued and take effect in the next step, so a test
 * queues, steps and then looks at the parent. Showing the parent again differs between the two:
 * the path has gone on in the meantime, while the swing starts over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "framework/bezier.h"
#include "platform/core/debug.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "support/test_world.h"
#include "ui/finger_tips.h"
#include "ui/tap_to_start.h"

using engine::GameObject;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

// Down and up are queued together, so a single step receives the whole tap. Nothing reacts until
// the caller steps the world.
void Press(TestWorld& world) {
    auto& input = world.context().Service<engine::Input>();
    input.Queue({engine::InputEvent::Type::PointerDown, engine::InputEvent::kMouse, {10.0f, 10.0f}});
    input.Queue({engine::InputEvent::Type::PointerUp, engine::InputEvent::kMouse, {10.0f, 10.0f}});
}

// The hand's parent: the hand "HandMovePath" first, then `points` path points 10 units apart along x, each 5
// units up or down in turn.
struct HandPath {
    // The parent stays inactive while the children are made, so the component wakes in the test's
    // own SetActive(true) and finds all the points there.
    explicit HandPath(int points = 9) {
        parent = &world.Create("FingerTips");
        parent->SetActive(false);
        hand = &world.Create("HandMovePath", *parent);
        for (int i = 0; i < points; ++i) {
            GameObject& p = world.Create("P" + std::to_string(i), *parent);
            p.transform().SetLocalPosition({10.0f * static_cast<float>(i), i % 2 ? 5.0f : -5.0f, 0.0f});
        }
        tips = &hand->AddComponent<FingerTips>();
    }
    // Repeats the formula of the constructor and must change with it: P0 is (0, -5, 0), P1 is (10,
    // 5, 0), P2 is (20, -5, 0).
    Vector3 Point(int i) const { return {10.0f * static_cast<float>(i), i % 2 ? 5.0f : -5.0f, 0.0f}; }
    // Local, because hand and points share a parent and can then be compared directly.
    Vector3 Hand() const { return hand->transform().localPosition(); }

    TestWorld world;
    GameObject* parent;
    GameObject* hand;
    FingerTips* tips;
};

}  // namespace

TEST(FingerTips, NinePointsMakeFourCurvesAndTheHandIsAtTheLastAfterThreePointTwoSeconds) {
    // Neighbouring curves share an end point: p0-p1-p2, p2-p3-p4, p4-p5-p6 and p6-p7-p8. At 0.8 s
    // each the loop takes 3.2 s.
    HandPath h;
    h.parent->SetActive(true);
    h.world.Step();
    ASSERT_EQ(h.tips->vector3s.size(), 9u) << "the hand itself is not a point";
    EXPECT_EQ(h.Hand(), h.Point(0));
    h.world.StepSeconds(0.8);
    EXPECT_NEAR((h.Hand() - h.Point(2)).Magnitude(), 0.0f, 1e-3f) << "the first curve ends at p2";
    // Through the middle of the second curve: the curve's own point at t = 0.5.
    h.world.StepSeconds(0.4);
    // With the quadratic weights 1/4, 1/2, 1/4 the points (20, -5), (30, 5) and (40, -5) give (30,
    // 0). The tolerance leaves room for the hand being part of a frame off.
    EXPECT_NEAR((h.Hand() - Bezier::Bezier2(h.Point(2), h.Point(3), h.Point(4), 0.5f)).Magnitude(), 0.0f, 0.3f);
    h.world.StepSeconds(2.0 - h.world.frameSeconds());  // a frame before 3.2 s: the last frame's travel from p8
    EXPECT_LT((h.Hand() - h.Point(8)).Magnitude(), 2.0f);
    h.world.Step();  // 3.2 s: the last curve has ended and the loop is back at its start
    EXPECT_NEAR((h.Hand() - h.Point(0)).Magnitude(), 0.0f, 1e-3f);
    h.world.StepSeconds(0.4);
    EXPECT_NEAR((h.Hand() - Bezier::Bezier2(h.Point(0), h.Point(1), h.Point(2), 0.5f)).Magnitude(), 0.0f, 0.3f)
        << "the loop starts again from p0";
}

TEST(FingerTips, APressInTheFirstFrameHidesTheHandBeforeItIsSeen) {
    HandPath h;
    h.parent->SetActive(true);
    // Queued before the first step, so the start of the path and the hiding fall in the same
    // frame.
    Press(h.world);
    h.world.Step();
    EXPECT_FALSE(h.parent->activeSelf());
}

TEST(FingerTips, ShownAgainItHidesAtTheNextPressAndItsPathHasKeptLooping) {
    HandPath h;
    h.parent->SetActive(true);
    h.world.Step();
    Press(h.world);
    h.world.Step();
    ASSERT_FALSE(h.parent->activeSelf());
    // One whole loop passes while the parent is hidden. The path is then a frame past its start,
    // and the step after showing it takes the hand further; a path begun anew would stand at p0
    // instead.
    h.world.StepSeconds(3.2);
    h.parent->SetActive(true);
    h.world.Step();
    EXPECT_TRUE(h.parent->activeSelf());
    EXPECT_NE(h.Hand(), h.Point(0)) << "the hand moves on";
    Press(h.world);
    h.world.Step();
    EXPECT_FALSE(h.parent->activeSelf());
}

TEST(FingerTips, FewerThanNinePointsAreLoggedAndTheHandStandsStill) {
    HandPath h(5);
    // Set up before the parent is activated, since the message may come as soon as the component
    // wakes.
    engine::LogCapture log;
    h.parent->SetActive(true);
    h.world.StepSeconds(1.0);
    EXPECT_TRUE(log.Contains("the path needs 9 points, it has 5"));
    // The hand is not even put on the first point, which would be (0, -5, 0).
    EXPECT_EQ(h.Hand(), Vector3::zero);
}

namespace {

struct TapHand {
    // Unlike the path's parent, this one is active from the start, so the tests need no
    // activation.
    TapHand() {
        parent = &world.Create("TapToStart");
        hand = &world.Create("Hand", *parent);
        hand->AddComponent<TapToStart>();
    }
    float X() const { return hand->transform().localPosition().x; }
    TestWorld world;
    GameObject* parent;
    GameObject* hand;
};

}  // namespace

// The hand's lowest and highest local x over `seconds`.
std::pair<float, float> Swing(TapHand& t, double seconds) {
    // Begins with the present position, so a side the hand already stands on counts even if it
    // leaves it in the first step.
    float low = t.X(), high = t.X();
    for (double elapsed = 0.0; elapsed < seconds; elapsed += t.world.frameSeconds()) {
        t.world.Step();
        low = std::min(low, t.X());
        high = std::max(high, t.X());
    }
    return {low, high};
}

TEST(TapToStart, SwingsBetweenItsTwoSidesUntilAPressHidesItsParent) {
    TapHand t;
    const auto [low, high] = Swing(t, 2.0);
    // Compared almost to the bit: the swing has to land on its sides, not merely come near them.
    // Two seconds must therefore cover both.
    EXPECT_FLOAT_EQ(low, TapToStart::kLeft);
    EXPECT_FLOAT_EQ(high, TapToStart::kRight);
    Press(t.world);
    t.world.Step();
    EXPECT_FALSE(t.parent->activeSelf());
}

// The hiding stops the swing's routine; showing the parent again starts it over.
TEST(TapToStart, ShownAgainItSwingsAgain) {
    TapHand t;
    t.world.StepSeconds(0.3);
    Press(t.world);
    t.world.Step();
    ASSERT_FALSE(t.parent->activeSelf());
    // The world runs on while the parent is hidden, so the swing below is one that was started
    // again and not the old one continued.
    t.world.StepSeconds(1.0);
    t.parent->SetActive(true);
    const auto [low, high] = Swing(t, 2.0);
    EXPECT_FLOAT_EQ(low, TapToStart::kLeft);
    EXPECT_FLOAT_EQ(high, TapToStart::kRight);
}
