/*
 * Drives a joystick with queued pointer events and checks what the character and the move events
 * do. A queued event takes effect at the next Step, where the stick takes hold of a finger, turns
 * its drag into a direction relative to the camera and moves the character through its
 * CharacterMover. Holding and dragging are separate states: a press makes the stick held, but
 * move-start and move-end are raised only for a drag past the threshold. Each test builds its own
 * fixture, so no state passes between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/joystick/joystick.h"
#include "platform/math/quaternion.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_mover.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;

namespace {

// A 540 x 960 screen, a main camera turned a quarter to the right (screen up is world +x), a ninja with a
// character mover, and a joystick driving it.
struct StickFixture {
    // With a yaw of 90 a drag up the screen walks the character along +x; with 0, up is +z and
    // right is +x. The pitch of 50 must not affect the walking direction.
    explicit StickFixture(float cameraYaw = 90.0f) {
        world.context().Service<engine::Screen>().Set(540, 960);
        engine::GameObject& cam = world.Create("Main Camera");
        cam.SetTag(std::string(engine::Camera::kMainCameraTag));
        cam.transform().SetRotation(engine::Quaternion::Euler(50, cameraYaw, 0));
        cam.AddComponent<engine::Camera>();
        ninja = &world.Create("Ninja");
        ninja->transform().SetPosition({0, 1, 0});
        ninja->AddComponent<engine::CharacterMover>();
        stick = &world.Create("Joystick").AddComponent<engine::Joystick>();
        stick->character = &ninja->transform();
        // The callbacks capture this, so a fixture must stay where it was built and not be copied
        // or moved.
        stick->onMoveStart.Add([this] { events.push_back("start"); });
        stick->onMoveEnd.Add([this] { events.push_back("end"); });
        // Runs a first frame, so that the components are set up before a test queues its first
        // event.
        world.Step();
    }
    void Queue(InputEvent::Type type, int finger, Vector2 at) { input().Queue({type, finger, at}); }
    engine::Input& input() { return world.context().Service<engine::Input>(); }
    Vector3 at() const { return ninja->transform().position(); }

    std::vector<std::string> events;  // before the world: its teardown may still raise move-end
    testing_support::TestWorld world;
    // Both pointers refer to objects owned by the world and are valid only as long as it keeps
    // them.
    engine::GameObject* ninja;
    engine::Joystick* stick;
};

}  // namespace

TEST(Joystick, DragsMoveTheCharacterAtItsSpeedAlongTheCameraYaw) {
    StickFixture f;
    f.Queue(InputEvent::Type::PointerDown, InputEvent::kMouse, {270, 300});
    f.world.Step();
    EXPECT_TRUE(f.events.empty()) << "a finger going down is not yet a drag";
    f.Queue(InputEvent::Type::PointerMove, InputEvent::kMouse, {270, 600});  // straight up, past the radius
    f.world.Step();
    EXPECT_EQ(f.events, std::vector<std::string>{"start"});
    // The Step above already moved the character for one frame, counted here as 0.02 s, so the
    // drag lasts one second in all: 5 units at the default speed of 5. A frame is worth 0.1 units,
    // which the tolerance of 0.15 covers.
    f.world.StepSeconds(1.0 - 0.02);
    EXPECT_NEAR(f.at().x, 5.0f, 0.15f) << "screen up is the camera's forward over the ground";
    EXPECT_NEAR(f.at().z, 0.0f, 1e-3f);
    EXPECT_EQ(f.ninja->transform().forward(), Vector3(1, 0, 0));
    // The direction is in screen terms, before the camera's yaw is applied, and its length stops
    // at 1 although the drag goes past the radius.
    EXPECT_EQ(f.stick->direction(), Vector2(0, 1));

    f.Queue(InputEvent::Type::PointerUp, InputEvent::kMouse, {270, 600});
    f.world.Step();
    EXPECT_EQ(f.events, (std::vector<std::string>{"start", "end"}));
    const Vector3 stopped = f.at();
    // The character must stand still from the frame of the release on, without gliding.
    f.world.Step(10);
    EXPECT_EQ(f.at(), stopped);
}

TEST(Joystick, KeepsItsFingerAndLetsGoWhenDisabled) {
    StickFixture f(0.0f);
    f.Queue(InputEvent::Type::PointerDown, 0, {100, 100});
    f.world.Step();
    EXPECT_TRUE(f.input().GetPointerDown()) << "the stick's finger is still the primary pointer";
    EXPECT_EQ(f.input().primaryFinger(), 0);
    f.Queue(InputEvent::Type::PointerDown, 1, {400, 800});  // a tap elsewhere does not take the stick
    f.Queue(InputEvent::Type::PointerMove, 0, {100 + 200, 100});
    f.world.Step(30);
    EXPECT_GT(f.at().x, 1.0f) << "the first finger still steers: right on screen is +x with the camera unturned";
    EXPECT_EQ(f.events, std::vector<std::string>{"start"});
    // No Step follows, so move-end has to be raised within SetEnabled itself.
    f.stick->SetEnabled(false);
    EXPECT_EQ(f.events, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(f.stick->held());
}

TEST(Joystick, ATapThatNeverDragsRaisesNothingAndMovesNothing) {
    StickFixture f(0.0f);
    f.Queue(InputEvent::Type::PointerDown, 0, {270, 300});
    f.world.Step();
    EXPECT_TRUE(f.stick->held());
    f.Queue(InputEvent::Type::PointerMove, 0, {274, 300});  // a jitter under the drag threshold (10 units, 5 px)
    f.world.Step(5);
    f.Queue(InputEvent::Type::PointerUp, 0, {274, 300});
    f.world.Step();
    EXPECT_TRUE(f.events.empty());
    EXPECT_FALSE(f.stick->held());
    EXPECT_EQ(f.at(), Vector3(0, 1, 0));
    f.stick->SetEnabled(false);
    EXPECT_TRUE(f.events.empty()) << "no drag, so nothing to end";
}

TEST(Joystick, TheSpeedSettingIsReadEachFrame) {
    StickFixture f(0.0f);
    f.stick->speed = 2.0f;
    f.Queue(InputEvent::Type::PointerDown, 0, {100, 300});
    f.world.Step();
    f.Queue(InputEvent::Type::PointerMove, 0, {400, 300});  // right, past the radius
    f.world.Step();
    // Measured from after the first moving frame, so the second that follows is steady walking: 2
    // units at speed 2.
    const Vector3 from = f.at();
    f.world.StepSeconds(1.0);
    EXPECT_NEAR(f.at().x - from.x, 2.0f, 0.1f) << "a drag right moves the character right at its speed";
    f.stick->speed = 0.0f;  // hurt: the stick turns the character but walks it nowhere
    const Vector3 held = f.at();
    f.world.StepSeconds(0.5);
    EXPECT_NEAR((f.at() - held).Magnitude(), 0.0f, 1e-4f);
    // The speed is restored first, so that only the disabled mover can be what keeps the character
    // in place.
    f.stick->speed = 5.0f;
    f.ninja->GetComponent<engine::CharacterMover>()->SetEnabled(false);  // a teleport tween has the ninja
    f.world.StepSeconds(0.5);
    EXPECT_NEAR((f.at() - held).Magnitude(), 0.0f, 1e-4f) << "a disabled mover is not bypassed";
    // Neither a speed of 0 nor a disabled mover ends the drag; that takes a release or disabling
    // the stick.
    EXPECT_EQ(f.events, std::vector<std::string>{"start"});
}

TEST(Joystick, ATouchOnAButtonIsNotTheSticksAndWallsStopTheCharacter) {
    StickFixture f(0.0f);
    engine::GameObject& canvas = f.world.Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& buttonObject = f.world.Create("Settings", canvas);
    // Centred on the 540 x 960 screen, so the press at (270, 480) lands in the middle of the
    // button.
    buttonObject.AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {200, 200}, {0, 0});
    buttonObject.AddComponent<engine::Image>();
    buttonObject.AddComponent<engine::Button>();
    f.world.Step();
    f.Queue(InputEvent::Type::PointerDown, 0, {270, 480});
    f.world.Step();
    EXPECT_TRUE(f.events.empty());
    // Lifts finger 0 so that it can make a new press, clear of the button, further down.
    f.Queue(InputEvent::Type::PointerUp, 0, {270, 480});
    f.world.Step();

    engine::GameObject& wall = f.world.Create("Wall");
    wall.transform().SetPosition({0, 1, 3});
    wall.AddComponent<engine::BoxCollider>().SetSize({10, 4, 1});
    f.Queue(InputEvent::Type::PointerDown, 0, {270, 100});
    f.world.Step();
    f.Queue(InputEvent::Type::PointerMove, 0, {270, 400});  // up on screen: +z, into the wall
    // Two seconds at speed 5 would reach z = 10 if nothing were in the way.
    f.world.StepSeconds(2.0);
    // The wall is centred at z = 3 and 1 deep, so its face is at 2.5. Less the capsule's radius of
    // 0.5, the character's centre stops at 2.0, with 0.05 of slack. The lower bound of 1.5 shows
    // that it did walk up to the wall.
    EXPECT_LT(f.at().z, 2.5f - 0.5f + 0.05f) << "the capsule stops at the wall's face";
    EXPECT_GT(f.at().z, 1.5f);
}
