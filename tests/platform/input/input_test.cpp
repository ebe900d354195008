#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/input.h"
#include "support/test_world.h"

using engine::Input;
using engine::InputEvent;
using testing_support::TestWorld;

namespace {

// Writes what it sees of the primary pointer each frame.
class PointerWatcher : public engine::Behaviour {
public:
    std::vector<std::string> seen;

protected:
    void OnFrame() override {
        const Input& in = context().Service<Input>();
        std::string s;
        if (in.GetPointerDown()) s += "down ";
        if (in.GetPointer()) s += "held ";
        if (in.GetPointerUp()) s += "up ";
        seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
    }
};

InputEvent Down(int finger, float x, float y) { return {InputEvent::Type::PointerDown, finger, {x, y}}; }
InputEvent Move(int finger, float x, float y) { return {InputEvent::Type::PointerMove, finger, {x, y}}; }
InputEvent Up(int finger, float x, float y) { return {InputEvent::Type::PointerUp, finger, {x, y}}; }

// The finger's touch as "phase@x" ("began@12"), or "none" when it has none.
std::string TouchText(const Input& input, int finger) {
    const engine::Touch* t = input.FindTouch(finger);
    if (!t) return "none";
    const char* phases[] = {"began", "moved", "stationary", "ended"};
    return std::string(phases[static_cast<int>(t->phase)]) + "@" + std::to_string(static_cast<int>(t->position.x));
}

}  // namespace

TEST(Input, PressHoldReleaseOverThreeFramesAndAQuickTapInOne) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    auto& watcher = world.Create("Watcher").AddComponent<PointerWatcher>();
    world.Step();  // start phase

    input.Queue(Down(InputEvent::kMouse, 10, 20));
    world.Step();
    world.Step();
    input.Queue(Up(InputEvent::kMouse, 12, 22));
    world.Step();
    input.Queue(Down(InputEvent::kMouse, 5, 5));
    input.Queue(Up(InputEvent::kMouse, 5, 5));
    world.Step();
    world.Step();
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"-", "down held", "held", "up", "down up", "-"}));
}

TEST(Input, ThePrimaryPointerStaysWithTheFirstFinger) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    input.Queue(Down(0, 100, 100));  // the stick's finger
    world.Step();
    input.Queue(Down(1, 400, 700));  // a second finger taps
    input.Queue(Move(0, 120, 100));
    world.Step();
    EXPECT_FALSE(input.GetPointerDown()) << "a second finger is not a new press of the primary pointer";
    EXPECT_EQ(input.primaryFinger(), 0);
    EXPECT_EQ(input.pointerPosition(), engine::Vector2(120, 100));
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.FindTouch(1)->phase, engine::TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(0)->phase, engine::TouchPhase::Moved);
    EXPECT_EQ(input.FindTouch(0)->deltaPosition, engine::Vector2(20, 0));

    input.Queue(Up(0, 120, 100));
    world.Step();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_EQ(input.FindTouch(0)->phase, engine::TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(input.FindTouch(0), nullptr) << "ended touches go the next frame";
    EXPECT_FALSE(input.GetPointer());
    input.Queue(Up(1, 400, 700));
    world.Step();
    EXPECT_FALSE(input.GetPointerUp()) << "the lifted finger was not the primary pointer";
}

// A quick tap within one frame, and a new press in the frame the touch ends: the UI and the joystick look for a
// touch's beginning and its end, so each gets a frame of its own; the primary pointer still reports both at once.
TEST(Input, ATouchShowsItsBeginningAndItsEndInFramesOfTheirOwn) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    auto& watcher = world.Create("Watcher").AddComponent<PointerWatcher>();
    world.Step();  // start phase
    watcher.seen.clear();
    std::vector<std::string> touches;
    auto step = [&] {
        world.Step();
        touches.push_back(TouchText(input, 0));
    };

    input.Queue(Down(0, 10, 10));
    input.Queue(Up(0, 12, 10));
    step();
    input.Queue(Down(0, 50, 50));
    step();
    step();
    input.Queue(Up(0, 55, 50));
    step();
    step();
    EXPECT_EQ(touches, (std::vector<std::string>{"began@12", "ended@12", "began@50", "ended@55", "none"}));
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"down up", "-", "down held", "up", "-"}));
}

// A long frame (a level loading) can gather several taps of one finger: each still shows its beginning and its
// end, in order, and the finger is not left down after the last lift.
TEST(Input, TapsGatheredInOneLongFrameEachBeginAndEndAndNoneStaysDown) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    world.Step();
    std::vector<std::string> touches;
    for (int tap = 0; tap < 3; ++tap) {
        input.Queue(Down(0, 10.0f * tap, 10));
        input.Queue(Up(0, 10.0f * tap, 10));
    }
    for (int frame = 0; frame < 8; ++frame) {
        world.Step();
        touches.push_back(TouchText(input, 0));
    }
    EXPECT_EQ(touches, (std::vector<std::string>{"began@0", "ended@0", "began@10", "ended@10", "began@20", "ended@20",
                                                 "none", "none"}));
    EXPECT_FALSE(input.GetPointer()) << "the finger was left down";
}

// Held-back events of several fingers are applied in the order they came in: here finger 0's second press came
// first, so it is the primary pointer once both fingers' first touches have ended.
TEST(Input, HeldEventsOfSeveralFingersKeepTheOrderTheyCameIn) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    world.Step();
    for (const int finger : {0, 1}) {
        input.Queue(Down(finger, 10, 10));
        input.Queue(Up(finger, 10, 10));
    }
    input.Queue(Down(0, 20, 20));
    input.Queue(Down(1, 30, 30));
    std::vector<std::string> touches;
    for (int frame = 0; frame < 3; ++frame) {
        world.Step();
        touches.push_back(TouchText(input, 0) + " " + TouchText(input, 1));
    }
    EXPECT_EQ(touches, (std::vector<std::string>{"began@10 began@10", "ended@10 ended@10", "began@20 began@30"}));
    EXPECT_EQ(input.primaryFinger(), 0);
    EXPECT_EQ(input.pointerPosition().x, 20.0f);
}

// Taps of one finger on consecutive frames ask for more than its touch can show (two frames a tap): they queue
// up and are each seen in turn, long after the last was queued, while another finger is not held up by them.
TEST(Input, TapsOnConsecutiveFramesQueueUpAndAreEachSeenInTurn) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    world.Step();
    constexpr int kTaps = 50;
    int began = 0;
    int otherBegan = 0;
    for (int frame = 0; frame < 3 * kTaps; ++frame) {
        if (frame < kTaps) {
            if (frame > 0) input.Queue(Up(0, static_cast<float>(frame - 1), 0));
            input.Queue(Down(0, static_cast<float>(frame), 0));
        } else if (frame == kTaps) {
            input.Queue(Up(0, static_cast<float>(frame - 1), 0));
        }
        if (frame % 10 == 0) input.Queue(Down(1, 0, 0));
        if (frame % 10 == 1) input.Queue(Up(1, 0, 0));
        world.Step();
        const engine::Touch* t = input.FindTouch(0);
        if (t && t->phase == engine::TouchPhase::Began) {
            EXPECT_EQ(static_cast<int>(t->position.x), began) << "the taps in their order";
            ++began;
        }
        const engine::Touch* other = input.FindTouch(1);
        if (other && other->phase == engine::TouchPhase::Began) ++otherBegan;
    }
    EXPECT_EQ(began, kTaps);
    EXPECT_EQ(otherBegan, 3 * kTaps / 10);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, KeysAndTheMiddleButtonReportEachPressOnce) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    input.Queue({InputEvent::Type::KeyDown, InputEvent::kMouse, {}, engine::KeyCode::D});
    input.Queue({InputEvent::Type::MiddleDown});
    world.Step();
    EXPECT_TRUE(input.GetKeyDown(engine::KeyCode::D));
    EXPECT_TRUE(input.GetMouseButtonDown(2));
    input.Queue({InputEvent::Type::KeyDown, InputEvent::kMouse, {}, engine::KeyCode::D});  // key repeat
    world.Step();
    EXPECT_FALSE(input.GetKeyDown(engine::KeyCode::D));
    EXPECT_TRUE(input.GetKey(engine::KeyCode::D));
    EXPECT_TRUE(input.GetMouseButton(2));
    input.Queue({InputEvent::Type::KeyUp, InputEvent::kMouse, {}, engine::KeyCode::D});
    world.Step();
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::D));
    EXPECT_FALSE(input.GetKey(engine::KeyCode::D));
}

// Going to the background loses the lifts of whatever is held: ReleaseAll lets go of it all on the next frame.
TEST(Input, ReleaseAllLetsGoOfTouchesTheMiddleButtonAndKeys) {
    TestWorld world;
    Input& input = world.context().Service<Input>();
    input.Queue(Down(0, 10, 20));
    input.Queue(Down(InputEvent::kMouse, 30, 40));
    input.Queue({InputEvent::Type::MiddleDown});
    input.Queue({InputEvent::Type::KeyDown, InputEvent::kMouse, {}, engine::KeyCode::W});
    world.Step(2);
    ASSERT_EQ(input.touchCount(), 2);
    ASSERT_TRUE(input.GetKey(engine::KeyCode::W));

    input.Queue(Down(2, 50, 60));  // just before going away; its lift never comes
    input.ReleaseAll();
    world.Step();
    EXPECT_EQ(input.FindTouch(2), nullptr);
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_TRUE(input.GetMouseButtonUp(2));
    EXPECT_TRUE(input.GetKeyUp(engine::KeyCode::W));
    EXPECT_FALSE(input.GetKey(engine::KeyCode::W));
    for (int i = 0; i < input.touchCount(); ++i) {
        EXPECT_EQ(input.GetTouch(i).phase, engine::TouchPhase::Ended);
        EXPECT_TRUE(input.GetTouch(i).canceled) << "not lifted by the player";
    }
    world.Step();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.GetPointer());
}
