/*
 * Checks when tweens start, which value they have in a given frame and when they complete. The
 * first test runs a table of tween kinds over a Stage of objects and values, with several frame
 * lengths and several moments of creation; the later ones look at single rules such as delay,
 * easing, time scale, turning direction and invalid durations. Time moves only when a test steps
 * its TweenWorld, so expected values can be worked out by counting frames. Hooks in that world let
 * a test create tweens inside a frame, before or after the tweens are advanced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/debug.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/value_tweens.h"
#include "tween_world.h"

using engine::Axis;
using engine::Color;
using engine::Quaternion;
using engine::Transform;
using engine::Tween;
using engine::Vector3;
using tween_testing::TweenWorld;

namespace {

// What each kind of tween acts on: a root object, a child under a moved, turned and scaled parent, a value
// and a colour behind getters and setters.
struct Stage {
    // The parent's offset, turn and scale make the child's world values differ from its local
    // ones, so a tween that mixed up the two spaces would miss its end value.
    explicit Stage(TweenWorld& world) : w(world) {
        root = &w.Make("Mover", {1, 2, 3});
        Transform& parent = w.Make("Parent", {10, 0, 0});
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        child = &w.world.Create("Child", &parent).transform();
        child->SetLocalPosition({1, 0, 0});
    }
    TweenWorld& w;
    Transform* root;
    Transform* child;
    // The getters and setters in Kinds() reach these two by reference, so a Stage has to stay
    // alive and in place until its tweens are done.
    float value = 0.0f;
    Color color = Color::black;
};

float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }

// How far apart two rotations are, finely enough to tell the last frames of a tween apart (q and -q are one).
float Apart(Quaternion a, Quaternion b) {
    // Differences of components shrink in step with the angle. A dot product does not: for
    // rotations 0.002 rad apart it is about 0.9999995, hardly distinguishable from 1 in a float,
    // while the sum here is still about 0.001.
    const float same = std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w);
    const float flipped = std::abs(a.x + b.x) + std::abs(a.y + b.y) + std::abs(a.z + b.z) + std::abs(a.w + b.w);
    // For (0, 0, 0, 1) and (0, 0, 0, -1) the first sum is 2 and the second 0, so the smaller one
    // correctly calls them the same rotation.
    return std::min(same, flipped);
}

// One row of the table. Both functions take the Stage as an argument instead of capturing one, so
// the same row can run on a new Stage for each combination.
struct KindCase {
    const char* name;
    std::function<Tween(Stage&)> make;   // a tween of 0.5 s
    std::function<float(Stage&)> error;  // how far the value is from the tween's end value
    bool exact;                          // the end value is met bit for bit
};

// Used as world points by the path kind and as local points by the local path kind; only the last
// point counts as the end value.
const std::vector<Vector3> kPoints = {{2, 2, 3}, {2, 4, 3}, {5, 4, -1}};

std::vector<KindCase> Kinds() {
    return {
        {"position",
         [](Stage& s) {
             return engine::TweenPosition(*s.root, {4, 5, 6}, 0.5f);
         },
         [](Stage& s) {
             return Distance(s.root->position(), {4, 5, 6});
         },
         true},
        {"position under a parent",
         [](Stage& s) {
             // The world target has to pass through the parent's turn and scale to become a local
             // position, and rounding on that way is why this row is not exact.
             return engine::TweenPosition(*s.child, {3, 3, 3}, 0.5f);
         },
         [](Stage& s) {
             return Distance(s.child->position(), {3, 3, 3});
         },
         false},
        {"local position",
         [](Stage& s) {
             return engine::TweenLocalPosition(*s.child, {2, 1, 0}, 0.5f);
         },
         [](Stage& s) {
             return Distance(s.child->localPosition(), {2, 1, 0});
         },
         true},
        {"position y", [](Stage& s) { return engine::TweenPositionAxis(*s.root, Axis::Y, 7, 0.5f); },
         [](Stage& s) {
             // x = 1 and z = 3 are the values Stage gave the object, so this error also grows if
             // the tween touches an axis other than y.
             return Distance(s.root->position(), {1, 7, 3});
         },
         true},
        {"local position z", [](Stage& s) { return engine::TweenLocalPositionAxis(*s.child, Axis::Z, -2, 0.5f); },
         [](Stage& s) {
             return Distance(s.child->localPosition(), {1, 0, -2});
         },
         true},
        {"local scale",
         [](Stage& s) {
             return engine::TweenLocalScale(*s.root, {2, 3, 4}, 0.5f);
         },
         [](Stage& s) {
             return Distance(s.root->localScale(), {2, 3, 4});
         },
         true},
        {"rotation to euler angles",
         [](Stage& s) {
             return engine::TweenRotation(*s.root, Vector3{0, 180, 0}, 0.5f);
         },
         [](Stage& s) { return Apart(s.root->rotation(), Quaternion::Euler(0, 180, 0)); }, false},
        {"rotation to a rotation",
         [](Stage& s) { return engine::TweenRotation(*s.child, Quaternion::Euler(30, 0, 10), 0.5f); },
         [](Stage& s) { return Apart(s.child->rotation(), Quaternion::Euler(30, 0, 10)); }, false},
        {"local rotation",
         [](Stage& s) {
             return engine::TweenLocalRotation(*s.child, Vector3{0, -90, 0}, 0.5f);
         },
         [](Stage& s) { return Apart(s.child->localRotation(), Quaternion::Euler(0, -90, 0)); }, false},
        {"float",
         [](Stage& s) {
             return engine::TweenFloat(
                 s.w.context(), nullptr, [&s] { return s.value; }, [&s](float v) { s.value = v; }, 3.0f, 0.5f);
         },
         [](Stage& s) { return std::abs(s.value - 3.0f); }, true},
        {"colour",
         [](Stage& s) {
             return engine::TweenColor(
                 s.w.context(), s.root, [&s] { return s.color; }, [&s](Color c) { s.color = c; },
                 Color{0.2f, 0.4f, 0.6f, 0.5f}, 0.5f);
         },
         [](Stage& s) {
             const Color d = s.color - Color{0.2f, 0.4f, 0.6f, 0.5f};
             return std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b), std::abs(d.a)});
         },
         true},
        {"value from a start",
         [](Stage& s) { return engine::TweenValue(s.w.context(), -1.0f, 1.0f, 0.5f, [&s](float v) { s.value = v; }); },
         [](Stage& s) { return std::abs(s.value - 1.0f); }, true},
        {"path", [](Stage& s) { return engine::TweenPath(*s.root, kPoints, 0.5f); },
         [](Stage& s) { return Distance(s.root->position(), kPoints.back()); }, true},
        {"local path", [](Stage& s) { return engine::TweenLocalPath(*s.child, kPoints, 0.5f); },
         [](Stage& s) { return Distance(s.child->localPosition(), kPoints.back()); }, true},
    };
}

// BetweenFrames calls make outside a step; the other two call it from the hooks that run before
// and after the Tweens phase.
enum class MadeIn { BetweenFrames, FrameStep, LateFrameStep };

}  // namespace

// Every kind, made between frames, before the Tweens phase or after it, with two frame lengths: the end value
// is met in the frame in which 0.5 s have passed since the tween was made, not a frame earlier, and the tween
// completes in that same frame.
TEST(TweenTiming, EveryKindReachesItsEndValueExactlyAtItsDuration) {
    for (const KindCase& kind : Kinds()) {
        for (double frame : {1.0 / 60.0, 0.1}) {
            for (MadeIn madeIn : {MadeIn::BetweenFrames, MadeIn::FrameStep, MadeIn::LateFrameStep}) {
                SCOPED_TRACE(testing::Message()
                             << kind.name << ", frame " << frame << ", made in " << static_cast<int>(madeIn));
                TweenWorld w(frame);
                Stage stage(w);
                double madeAt = -1.0;
                double completedAt = -1.0;
                int completions = 0;
                // The time is noted before the tween is made, so the 0.5 s below is measured from
                // creation and not from the first update.
                auto make = [&] {
                    madeAt = w.now();
                    kind.make(stage).OnComplete([&] {
                        completedAt = w.now();
                        ++completions;
                    });
                };
                if (madeIn == MadeIn::BetweenFrames) make();
                bool made = false;
                // The hooks run in each frame, so the flag keeps them from making a second tween.
                auto once = [&] {
                    if (!made) make();
                    made = true;
                };
                if (madeIn == MadeIn::FrameStep) w.hooks->frame = once;
                if (madeIn == MadeIn::LateFrameStep) w.hooks->late = once;

                // Holds the error as it was just before the latest step, which after the loop is
                // the value one frame before completion. The -1 makes the check below fail if no
                // error was ever measured.
                float before = -1.0f;
                // The slowest case needs about 31 frames (0.5 s at 1/60 s, plus one for the hook),
                // so the limit of 100 only ends the loop when a tween never completes.
                for (int i = 0; i < 100 && completions == 0; ++i) {
                    if (madeAt >= 0.0) before = kind.error(stage);
                    w.Step(1);
                }
                ASSERT_EQ(completions, 1);
                EXPECT_NEAR(completedAt - madeAt, 0.5, 1e-6);
                // With the default ease, 29 of 30 frames leave (1/30) x (1/30), about 0.0011, of
                // the way. For the float kind that is 3 x 0.0011 = 0.0033, well above this bound.
                EXPECT_GT(before, 1e-4f) << "not at the end a frame early";
                if (kind.exact) {
                    EXPECT_EQ(kind.error(stage), 0.0f);
                } else {
                    EXPECT_LT(kind.error(stage), 1e-5f);
                }
                // Further frames must not complete the tween again, and the service must have let
                // go of it.
                w.Step(5);
                EXPECT_EQ(completions, 1);
                EXPECT_EQ(w.tweens().activeCount(), 0u);
            }
        }
    }
}

TEST(TweenTiming, ATweenStartsInTheTweensPhaseOfItsFrameOrTheNextOne) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    std::vector<double> starts;
    std::vector<Vector3> seenInLateStep;
    // The list fills when the first tween starts, in the Tweens phase right after this hook, so
    // later frames make no second one.
    w.hooks->frame = [&] {
        if (starts.empty()) {
            engine::TweenPosition(mover, {1, 0, 0}, 1.0f).OnStart([&] { starts.push_back(w.now()); });
        }
    };
    // Both sizes are 1 only in the first late step after that start, which limits the scale tween
    // to one as well.
    w.hooks->late = [&] {
        seenInLateStep.push_back(mover.position());
        if (starts.size() == 1 && seenInLateStep.size() == 1) {
            engine::TweenLocalScale(mover, {2, 2, 2}, 1.0f).OnStart([&] { starts.push_back(w.now()); });
        }
    };
    w.Step(1);
    const double first = w.now();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_DOUBLE_EQ(starts[0], first) << "made before the Tweens phase: started in it";
    EXPECT_EQ(seenInLateStep[0], Vector3::zero) << "at its start values, no time passed yet";
    w.Step(1);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1], first + 0.1, 1e-6) << "made after the Tweens phase: started in the next frame";
    // Out-quad is t x (2 - t). One frame of 0.1 s has passed since the tween was made, so t = 0.1
    // gives 0.19 and a scale of 1.19.
    EXPECT_NEAR(mover.localScale().x, 1.0f + 0.1f * (2.0f - 0.1f), 1e-5f) << "with that frame's time counted";
}

TEST(TweenTiming, OneAxisTweensLeaveTheOtherAxesToOthers) {
    TweenWorld w(0.1);
    Transform& parent = w.Make("Parent", {0, 10, 0});
    Transform& coin = w.world.Create("Coin", &parent).transform();
    coin.SetLocalPosition({1, 2, 3});
    // The parent is only moved, not turned or scaled, so world and local x are the same here and
    // the two tweens share no axis.
    engine::TweenPositionAxis(coin, Axis::Y, 15, 1.0f);      // world height
    engine::TweenLocalPositionAxis(coin, Axis::X, 4, 0.5f);  // at the same time, in the parent's space
    w.Step(3);
    // x and y are written back as they are and only z changes. A tween that stored the whole
    // position at its start would put z back to 3.
    coin.SetPosition({coin.position().x, coin.position().y, -7});  // moved by something else meanwhile
    w.StepSeconds(1.0);
    EXPECT_EQ(coin.position(), (Vector3{4, 15, -7}));
}

TEST(TweenTiming, RotationsTurnTheShortWay) {
    struct Case {
        const char* name;
        float fromYaw;
        std::function<Tween(Transform&)> make;  // a linear turn of 1 s
        // The yaw after half the time on the short way. From 170 to -170 degrees that is 20
        // degrees through 180; the long way would be at 0 by then.
        float halfwayYaw;
    };
    const Quaternion quarter = Quaternion::Euler(0, 90, 0);
    const Case cases[] = {
        {"across 180 degrees", 170.0f,
         [](Transform& t) {
             return engine::TweenRotation(t, Vector3{0, -170, 0}, 1.0f);
         },
         180.0f},
        {"across 0 degrees", 340.0f,
         [](Transform& t) {
             return engine::TweenLocalRotation(t, Vector3{0, 20, 0}, 1.0f);
         },
         0.0f},
        {"to a rotation given with its sign flipped", 0.0f,
         [&](Transform& t) {
             // Negating all four components leaves the rotation the same but makes its dot product
             // with the start negative. Interpolating without regard to that sign would turn 270
             // degrees the other way instead of 90.
             return engine::TweenRotation(t, Quaternion{-quarter.x, -quarter.y, -quarter.z, -quarter.w}, 1.0f);
         },
         45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenWorld w(0.1);
        Transform& turner = w.Make("Turner");
        turner.SetRotation(Quaternion::Euler(0, c.fromYaw, 0));
        c.make(turner).SetEase(engine::Ease::Linear);
        // Five frames of 0.1 s are half of the 1 s turn.
        w.Step(5);
        EXPECT_LT(Apart(turner.rotation(), Quaternion::Euler(0, c.halfwayYaw, 0)), 1e-4f);
    }
}

TEST(TweenTiming, TheDefaultEaseIsOutQuadAndLinearCanBeSet) {
    TweenWorld w(0.1);
    Transform& a = w.Make("A");
    Transform& b = w.Make("B");
    engine::TweenPositionAxis(a, Axis::X, 10, 1.0f);
    engine::TweenPositionAxis(b, Axis::X, 10, 1.0f).SetEase(engine::Ease::Linear);
    // At t = 0.5 out-quad gives 0.5 x 1.5 = 0.75, so 7.5 of 10, and linear gives 5. The cubic
    // curve further down gives 0.125, so 1.25.
    w.Step(5);
    EXPECT_NEAR(a.position().x, 7.5f, 1e-4f);
    EXPECT_NEAR(b.position().x, 5.0f, 1e-4f);

    Transform& c = w.Make("C");
    engine::TweenPositionAxis(c, Axis::X, 10, 1.0f).SetEase([](float t) { return t * t * t; });
    w.Step(5);
    EXPECT_NEAR(c.position().x, 1.25f, 1e-4f) << "a custom curve";
}

TEST(TweenTiming, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    for (double frame : {1.0 / 60.0, 0.1}) {
        TweenWorld w(frame);
        w.context().time().SetTimeScale(0.5f);
        Transform& slow = w.Make("Slow");
        Transform& real = w.Make("Real");
        double slowDone = -1.0;
        double realDone = -1.0;
        // Both completions are read on the unscaled clock. At half speed the scaled tween needs 2
        // s of it for its 1 s, while the scaled clock would show 1 s and hide the difference.
        const double start = w.realNow();
        engine::TweenPositionAxis(slow, Axis::X, 1, 1.0f).OnComplete([&] { slowDone = w.realNow(); });
        engine::TweenPositionAxis(real, Axis::X, 1, 1.0f).SetUnscaledTime().OnComplete([&] { realDone = w.realNow(); });
        w.StepSeconds(2.5);
        EXPECT_NEAR(realDone - start, 1.0, 1e-6) << frame;
        EXPECT_NEAR(slowDone - start, 2.0, 1e-6) << frame;
        EXPECT_EQ(slow.position().x, 1.0f);
        EXPECT_EQ(real.position().x, 1.0f);
    }
}

TEST(TweenTiming, ADelayWaitsBeforeTheStartValuesAreRead) {
    TweenWorld w(0.1);
    Transform& mover = w.Make("Mover");
    const double made = w.now();
    double started = -1.0;
    double completed = -1.0;
    // The tween waits 0.3 s and then runs 0.2 s, which is three frames of delay and two of
    // movement.
    engine::TweenPositionAxis(mover, Axis::X, 10, 0.2f)
        .SetDelay(0.3f)
        .SetEase(engine::Ease::Linear)
        .OnStart([&] { started = w.now(); })
        .OnComplete([&] { completed = w.now(); });
    w.Step(2);
    mover.SetPosition({6, 0, 0});  // moved while the tween waits: it starts from here
    w.Step(1);
    EXPECT_NEAR(started - made, 0.3, 1e-6);
    EXPECT_EQ(mover.position().x, 6.0f);
    // One frame is half of the 0.2 s: halfway from 6 to 10 is 8. Had the start been read on
    // creation, it would be halfway from 0, at 5.
    w.Step(1);
    EXPECT_NEAR(mover.position().x, 8.0f, 1e-4f);
    w.Step(1);
    EXPECT_NEAR(completed - made, 0.5, 1e-6);
    EXPECT_EQ(mover.position().x, 10.0f);
}

TEST(TweenTiming, ANegativeUnknownOrEndlessDurationIsReportedAndRunsAsZero) {
    // NaN needs its own row because any ordered comparison with it is false, so a plain test for a
    // duration below zero would let it through.
    for (float duration : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(duration);
        TweenWorld w;
        engine::LogCapture log;
        Transform& mover = w.Make("Mover");
        int completions = 0;
        engine::TweenPositionAxis(mover, Axis::X, 4, duration).OnComplete([&] { ++completions; });
        // The report comes when the tween is made, before any frame has run; one step is then
        // enough to reach the end value and complete.
        EXPECT_TRUE(log.Contains("runs for 0 s"));
        w.Step(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(mover.position().x, 4.0f);
    }
}
